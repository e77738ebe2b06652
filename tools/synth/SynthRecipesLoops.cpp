#include <array>
#include <cstdint>

#include "tools/synth/SynthFilter.h"
#include "tools/synth/SynthMath.h"
#include "tools/synth/SynthNoise.h"
#include "tools/synth/SynthRecipeKit.h"
#include "tools/synth/SynthRecipes.h"

namespace Brakmor::Tools {

namespace {

using Kit = SynthRecipeKit;

// Multiplies by 1 + depth * sin at a rate with whole cycles in the loop.
void Wobble(SynthBuffer& buffer, double hz, double depth) {
    const double loopHz = Kit::LoopHz(hz, buffer.Size());
    for (std::size_t i = 0; i < buffer.Size(); ++i) {
        buffer[i] *= 1.0 + depth * SynthMath::Sin(SynthMath::TwoPi * loopHz * SynthBuffer::TimeOf(i));
    }
}

}  // namespace

SynthBuffer SynthRecipes::RotorLoop() {
    // Four blades passing 18 times a second: 36 slaps in the 2 s loop, one every 1225 samples.
    constexpr std::size_t frames = 44100;
    constexpr int slaps = 36;
    constexpr std::size_t period = frames / slaps;
    constexpr std::array<double, 4> bladeGains{1.0, 0.85, 0.95, 0.8};
    SynthBuffer out(frames);
    for (int i = 0; i < slaps; ++i) {
        SynthVoice slap{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
        slap.lowPassHz = 700.0;
        slap.lowPassPoles = 2;
        slap.seed = 900 + static_cast<std::uint64_t>(i);
        slap.gain = bladeGains[static_cast<std::size_t>(i) % bladeGains.size()];
        slap.Hit(0.003, 0.04);
        SynthVoice body{.startHz = 75.0, .endHz = 60.0, .glideSeconds = 0.02};
        body.gain = 0.7 * slap.gain;
        body.Hit(0.004, 0.05);
        out.MixWrapped(Kit::Peaked(slap), period * static_cast<std::size_t>(i));
        out.MixWrapped(Kit::Peaked(body), period * static_cast<std::size_t>(i));
    }
    // Air rushing past the blades, swelling with each pass.
    SynthBuffer air = Kit::LoopNoise(frames, 1200.0, 150.0, 950);
    air.Normalize(0.3);
    Wobble(air, 18.0, 0.3);
    out.Mix(air, 0);
    // Turbine whine and the tail rotor's buzz.
    SynthBuffer turbine = Kit::LoopTone(Waveform::Sine, 1650.0, frames);
    turbine.Normalize(0.05);
    Wobble(turbine, 4.5, 0.2);
    out.Mix(turbine, 0);
    SynthBuffer tail = Kit::LoopTone(Waveform::Saw, 95.0, frames, 400.0);
    tail.Normalize(0.08);
    out.Mix(tail, 0);
    return out;
}

SynthBuffer SynthRecipes::RocketFlightLoop() {
    constexpr std::size_t frames = 33075;  // 1.5 s
    SynthBuffer out(frames);
    SynthBuffer hiss = Kit::LoopNoise(frames, 2500.0, 250.0, 1001);
    hiss.Normalize(0.6);
    Wobble(hiss, 7.0, 0.15);
    out.Mix(hiss, 0);
    SynthBuffer roar = Kit::LoopNoise(frames, 350.0, 0.0, 1002);
    roar.Normalize(0.5);
    out.Mix(roar, 0);
    SynthBuffer hum = Kit::LoopTone(Waveform::Saw, 140.0, frames, 600.0);
    hum.Normalize(0.1);
    out.Mix(hum, 0);
    // Crackle of the burning propellant.
    SynthNoise scatter(1003);
    for (int i = 0; i < 40; ++i) {
        SynthVoice pop{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
        pop.highPassHz = 2000.0;
        pop.seed = 1010 + static_cast<std::uint64_t>(i);
        pop.gain = 0.15 * scatter.NextRange(0.5, 1.0);
        pop.Hit(0.0003, 0.004);
        out.MixWrapped(Kit::Peaked(pop), static_cast<std::size_t>(scatter.NextUnit() * frames));
    }
    return out;
}

SynthBuffer SynthRecipes::AlarmSirenLoop() {
    // One rise and fall per second around 720 Hz: the mean pitch gives 1440 whole cycles in
    // the 2 s loop and the sweep integrates to zero over its own whole cycles, so the phase
    // comes back to where it started.
    constexpr std::size_t frames = 44100;
    SynthBuffer out(frames);
    SynthOscillator horn(Waveform::Square);
    SynthOscillator body(Waveform::Sine);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = SynthBuffer::TimeOf(i);
        const double hz = 720.0 - 260.0 * SynthMath::Cos(SynthMath::TwoPi * t);
        out[i] = 0.6 * horn.Next(hz) + 0.5 * body.Next(hz);
    }
    SynthFilter a(SynthFilter::Mode::LowPass, 2200.0);
    SynthFilter b(SynthFilter::Mode::LowPass, 2200.0);
    out.ProcessLooped([&](double x) { return b.Process(a.Process(x)); });
    return out;
}

}  // namespace Brakmor::Tools

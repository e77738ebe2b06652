/*
 * Synthesizes weapon sounds: bursts assembled from layered single shots, and a rocket launch mixed
 * directly from its voices. A ShotShape describes one gun; Shot turns it into a single report, and
 * Burst repeats that report at a fixed interval with slight random changes. The burst recipes then
 * add any mechanical sounds on top and fade the end. Randomness comes from fixed seeds, so a
 * recipe gives the same clip each time.
 */
#include <algorithm>
#include <cstdint>

#include "tools/synth/SynthNoise.h"
#include "tools/synth/SynthRecipeKit.h"
#include "tools/synth/SynthRecipes.h"

namespace Brakmor::Tools {

namespace {

using Kit = SynthRecipeKit;

// Decays are in seconds, and cutoffs and thump pitches in hertz. The body plays at gain 1, so
// thumpGain and tailGain are relative to it. Designated initializers must follow the declaration
// order, so moving a field means reordering every shape below. A bodyCutoffEnd of zero would turn
// the sweep off rather than close the filter.
struct ShotShape {
    double crackDecay;
    double bodyDecay;
    double bodyCutoff;
    double bodyCutoffEnd;
    double thumpHz;
    double thumpEndHz;
    double thumpDecay;
    double thumpGain;
    double tailDecay;
    double tailCutoff;
    double tailGain;
    double drive;
};

// One report: a bright crack, a noise body that darkens fast, a falling low thump and a
// dull tail standing in for the echo.
SynthBuffer Shot(const ShotShape& shape, std::uint64_t seed, double pitch) {
    SynthVoice crack{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    crack.highPassHz = 2000.0;
    crack.gain = 0.55;
    // The three noise parts take seed, seed + 1 and seed + 2, so they do not repeat one sequence
    // through different filters.
    crack.seed = seed;
    crack.Hit(0.0003, shape.crackDecay);

    SynthVoice body{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    body.lowPassHz = shape.bodyCutoff * pitch;
    body.lowPassEndHz = shape.bodyCutoffEnd * pitch;
    // Tying the glide to the decay makes the body darken at the same relative pace for any gun.
    // With a decay of 0.07 s the time constant is 28 ms, by which time a cutoff falling from 6000
    // to 700 Hz is near 2650 Hz.
    body.lowPassGlideSeconds = 0.4 * shape.bodyDecay;
    body.lowPassPoles = 2;
    body.seed = seed + 1;
    body.Hit(0.0008, shape.bodyDecay, 3);

    SynthVoice thump{.startHz = shape.thumpHz * pitch, .endHz = shape.thumpEndHz * pitch, .glideSeconds = 0.03};
    thump.gain = shape.thumpGain;
    thump.Hit(0.001, shape.thumpDecay);

    SynthVoice tail{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    // Pitch is left out here and in the crack: only the body's filter and the thump vary from
    // round to round.
    tail.lowPassHz = shape.tailCutoff;
    tail.lowPassPoles = 2;
    tail.gain = shape.tailGain;
    tail.seed = seed + 2;
    tail.Hit(0.004, shape.tailDecay, 3);

    // The buffer has to hold the longest part. Pitch plays no role in the length, so all shots of
    // one shape last equally long.
    const double length = std::max({crack.Length(), body.Length(), thump.Length(), tail.Length()});
    SynthBuffer out = SynthBuffer::OfSeconds(length);
    for (const SynthVoice* part : {&crack, &body, &thump, &tail}) {
        out.Mix(Kit::Peaked(*part), 0);
    }
    // Levelling first makes drive mean the same for every shape, whatever the gains of the parts
    // add up to.
    out.Normalize(1.0);
    out.SoftClip(shape.drive);
    return out;
}

// Shots at a steady interval with a little variation in pitch and level, as no two rounds
// sound alike.
SynthBuffer Burst(const ShotShape& shape, int shots, double interval, double lead, std::uint64_t seed,
                  double extraSeconds = 0.0) {
    SynthNoise variation(seed);
    // This shot is rendered only for its duration and is not mixed in.
    const SynthBuffer probe = Shot(shape, seed, 1.0);
    // The last shot starts at lead + interval * (shots - 1), and the rest leaves room for it to
    // ring out with a tenth to spare. Five shots 0.095 s apart, each 0.254 s long, give 0.38 +
    // 0.279, about 0.66 s.
    const double length = lead + interval * (shots - 1) + probe.Duration() * 1.1 + extraSeconds;
    SynthBuffer out = SynthBuffer::OfSeconds(length);
    for (int i = 0; i < shots; ++i) {
        // Pitch is drawn before gain for every shot; swapping the draws or adding one would change
        // the sound of all the rounds that follow.
        const double pitch = variation.NextRange(0.95, 1.05);
        const double gain = variation.NextRange(0.85, 1.0);
        // Seeds advance by 10 per shot while a shot uses three, so no two rounds share noise: 101
        // to 103, then 111 to 113. Shots may overlap, since mixing starts at each one's offset
        // regardless of the tail before it.
        out.Mix(Shot(shape, seed + 10 * static_cast<std::uint64_t>(i), pitch), Kit::At(lead + interval * i), gain);
    }
    return out;
}

}  // namespace

SynthBuffer SynthRecipes::HmgBurst() {
    const ShotShape shape{.crackDecay = 0.006,
                          .bodyDecay = 0.07,
                          .bodyCutoff = 6000.0,
                          .bodyCutoffEnd = 700.0,
                          .thumpHz = 160.0,
                          .thumpEndHz = 55.0,
                          .thumpDecay = 0.09,
                          .thumpGain = 0.9,
                          .tailDecay = 0.25,
                          .tailCutoff = 900.0,
                          .tailGain = 0.25,
                          .drive = 1.6};
    // The shot's seed and the variation's seed are both derived from 101; another number gives a
    // different but equally repeatable burst.
    SynthBuffer out = Burst(shape, 5, 0.095, 0.0, 101);
    out.FadeOut(0.03);
    return out;
}

SynthBuffer SynthRecipes::MinigunBurst() {
    const ShotShape shape{.crackDecay = 0.003,
                          .bodyDecay = 0.025,
                          .bodyCutoff = 7000.0,
                          .bodyCutoffEnd = 1500.0,
                          .thumpHz = 220.0,
                          .thumpEndHz = 110.0,
                          .thumpDecay = 0.03,
                          .thumpGain = 0.5,
                          .tailDecay = 0.12,
                          .tailCutoff = 1500.0,
                          .tailGain = 0.15,
                          .drive = 1.3};
    constexpr int shots = 24;
    constexpr double interval = 0.021;
    constexpr double spinUp = 0.04;
    // The first round waits 0.04 s, the attack time of the motor below. The extra 0.15 s makes the
    // buffer about 0.81 s long, enough for the motor to wind down.
    SynthBuffer out = Burst(shape, shots, interval, spinUp, 202, 0.15);

    // The barrels' motor: spins up, runs through the burst, winds down after it.
    const double firing = spinUp + interval * shots;
    SynthVoice motor{.wave = Waveform::Saw, .startHz = 90.0, .endHz = 170.0, .glideSeconds = 0.05};
    motor.envelope = SynthEnvelope{.attack = 0.04, .decay = 0.0, .sustain = 1.0, .release = 0.2, .curve = 2};
    motor.gate = firing;
    motor.lowPassHz = 900.0;
    motor.gain = 0.12;
    // The copy keeps the motor's envelope, gate and glide time, so both rise and fall together.
    // Its pitches are four times the motor's, which keeps it two octaves above throughout.
    SynthVoice whine = motor;
    whine.wave = Waveform::Sine;
    whine.startHz = 360.0;
    whine.endHz = 680.0;
    // Switches off the low-pass inherited from the motor.
    whine.lowPassHz = 0.0;
    whine.gain = 0.05;
    out.Mix(Kit::Peaked(motor), 0);
    out.Mix(Kit::Peaked(whine), 0);
    out.FadeOut(0.02);
    return out;
}

SynthBuffer SynthRecipes::AutocannonBurst() {
    const ShotShape shape{.crackDecay = 0.01,
                          .bodyDecay = 0.12,
                          .bodyCutoff = 5000.0,
                          .bodyCutoffEnd = 400.0,
                          .thumpHz = 110.0,
                          .thumpEndHz = 38.0,
                          .thumpDecay = 0.18,
                          .thumpGain = 1.0,
                          .tailDecay = 0.45,
                          .tailCutoff = 600.0,
                          .tailGain = 0.35,
                          .drive = 2.0};
    constexpr int shots = 3;
    constexpr double interval = 0.2;
    SynthBuffer out = Burst(shape, shots, interval, 0.0, 303);
    // The breech cycling after every round.
    for (int i = 0; i < shots; ++i) {
        SynthVoice clank{.wave = Waveform::Square, .startHz = 1800.0, .endHz = 1800.0};
        clank.lowPassHz = 4000.0;
        clank.gain = 0.1;
        clank.Hit(0.0005, 0.02, 3);
        // Each clank follows its round by 60 ms, at 0.06, 0.26 and 0.46 s, and is over well before
        // the buffer ends at about 0.9 s.
        out.Mix(Kit::Peaked(clank), Kit::At(0.06 + interval * i));
    }
    out.FadeOut(0.04);
    return out;
}

SynthBuffer SynthRecipes::RocketLaunch() {
    SynthBuffer out = SynthBuffer::OfSeconds(1.2);

    SynthVoice pop{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    pop.lowPassHz = 3000.0;
    pop.gain = 0.7;
    pop.seed = 401;
    pop.Hit(0.001, 0.05);
    SynthVoice thump{.startHz = 130.0, .endHz = 45.0, .glideSeconds = 0.04};
    thump.gain = 0.8;
    thump.Hit(0.001, 0.12);

    // Exhaust noise brightening as the motor comes up to thrust, then fading with distance.
    SynthVoice whoosh{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    whoosh.lowPassHz = 800.0;
    whoosh.lowPassEndHz = 4500.0;
    whoosh.lowPassGlideSeconds = 0.15;
    whoosh.lowPassPoles = 2;
    // Cuts the bottom of the whoosh, leaving the lows to the roar, whose low-pass sits at 400 Hz.
    whoosh.highPassHz = 300.0;
    whoosh.gain = 0.8;
    whoosh.seed = 402;
    // The longest part ends at 1.09 s, so the final fade, which starts at 1.15 s, does not cut
    // into it.
    whoosh.Hit(0.04, 1.05);
    SynthVoice roar{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    roar.lowPassHz = 400.0;
    roar.lowPassPoles = 2;
    roar.gain = 0.5;
    roar.seed = 403;
    roar.Hit(0.02, 0.9);
    // A falling tone: the rocket leaving.
    SynthVoice away{.wave = Waveform::Saw, .startHz = 320.0, .endHz = 190.0, .glideSeconds = 0.4};
    // No end cutoff is set, so the tone falls in pitch while its filter stays at 1200 Hz.
    away.lowPassHz = 1200.0;
    away.gain = 0.12;
    away.Hit(0.05, 0.9);

    for (const SynthVoice* part : {&pop, &thump, &whoosh, &roar, &away}) {
        out.Mix(Kit::Peaked(*part), 0);
    }
    // The five parts all start at zero and add up there, so the sum is levelled before clipping
    // and faded only afterwards.
    out.Normalize(1.0);
    out.SoftClip(1.3);
    out.FadeOut(0.05);
    return out;
}

}  // namespace Brakmor::Tools

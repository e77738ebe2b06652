/*
 * Composes two four-bar music loops from synthesized drums, bass, pads and plucked notes. Small
 * functions each render one instrument hit to a buffer, and the Groove adds those buffers to a
 * shared loop buffer at sixteenth-note steps. Drum hits are rendered once and reused at different
 * gains, while pitched sounds are rendered for each note. Finish comes last, since it levels and
 * saturates the complete mix.
 */
#include <array>
#include <cstdint>

#include "tools/synth/SynthMath.h"
#include "tools/synth/SynthRecipeKit.h"
#include "tools/synth/SynthRecipes.h"

namespace Brakmor::Tools {

namespace {

using Kit = SynthRecipeKit;
using Chord = std::array<double, 3>;

// Places events on a grid of sixteenth notes in a loop of whole bars; everything is mixed
// wrapped, so notes ringing past the last bar sound at the start as they would on repeat.
class Groove {
public:
    // Four sixteenths make a beat, hence 60 / bpm / 4 = 15 / bpm seconds; at 140 bpm a step lasts
    // about 0.107 s and four bars about 6.86 s. Members initialize in declaration order and out_
    // is sized through Steps(), so sixteenth_ and bars_ must stay declared before it.
    Groove(double bpm, int bars) : sixteenth_(15.0 / bpm), bars_(bars), out_(Kit::At(sixteenth_ * Steps())) {}

    int Steps() const { return bars_ * 16; }
    double StepSeconds() const { return sixteenth_; }
    void Add(const SynthBuffer& sound, int step, double gain = 1.0) {
        // The offset is computed from the step number each time rather than by adding up rounded
        // step lengths, so rounding errors do not build up along the loop.
        out_.MixWrapped(sound, Kit::At(sixteenth_ * step), gain);
    }
    SynthBuffer& Out() { return out_; }

private:
    double sixteenth_;
    int bars_;
    SynthBuffer out_;
};

// The seed picks the noise sequence, so a fixed one for each drum part makes the clip come out the
// same on every run.
SynthVoice Noise(std::uint64_t seed) {
    SynthVoice voice{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    voice.seed = seed;
    return voice;
}

SynthBuffer Kick() {
    // The fast pitch drop gives the punch: with a 30 ms time constant it passes about 89 Hz after
    // 30 ms on its way to 48 Hz.
    SynthVoice body{.startHz = 160.0, .endHz = 48.0, .glideSeconds = 0.03};
    body.Hit(0.001, 0.28);
    SynthVoice click = Noise(1301);
    click.lowPassHz = 3000.0;
    click.gain = 0.2;
    click.Hit(0.0005, 0.005);
    // The longer part supplies the buffer, so the 5.5 ms click fits inside the 281 ms body.
    // Swapping the two would leave a buffer too short for the body.
    SynthBuffer out = Kit::Peaked(body);
    out.Mix(Kit::Peaked(click), 0);
    return out;
}

SynthBuffer Snare() {
    SynthVoice rattle = Noise(1302);
    rattle.highPassHz = 900.0;
    // Together with the high-pass this leaves a band of noise from 900 to 7000 Hz. No end cutoff
    // is set, so the low-pass stays put.
    rattle.lowPassHz = 7000.0;
    rattle.gain = 0.7;
    rattle.Hit(0.001, 0.16, 3);
    SynthVoice shell{.startHz = 200.0, .endHz = 170.0, .glideSeconds = 0.02};
    shell.gain = 0.4;
    shell.Hit(0.001, 0.07);
    SynthBuffer out = Kit::Peaked(rattle);
    out.Mix(Kit::Peaked(shell), 0);
    return out;
}

SynthBuffer Hat(double decay) {
    SynthVoice hat = Noise(1303);
    hat.highPassHz = 7000.0;
    hat.highPassPoles = 2;
    hat.gain = 0.35;
    hat.Hit(0.0005, decay, 3);
    return Kit::Peaked(hat);
}

// The argument seconds is the decay time, not a slot on the grid: a note rings for 3 ms more than
// that and may overlap the next one.
SynthBuffer Pluck(Waveform wave, double midi, double seconds, double gain) {
    SynthVoice voice{.wave = wave, .startHz = SynthMath::NoteHz(midi), .endHz = SynthMath::NoteHz(midi)};
    voice.lowPassHz = 3500.0;
    voice.lowPassEndHz = 900.0;
    voice.lowPassGlideSeconds = 0.12;
    voice.lowPassPoles = 2;
    voice.gain = gain;
    voice.Hit(0.003, seconds);
    return Kit::Peaked(voice);
}

SynthBuffer Pad(const Chord& chord, double seconds, double gain) {
    SynthVoice base{.wave = Waveform::Saw};
    base.envelope = SynthEnvelope{.attack = 0.25, .decay = 0.3, .sustain = 0.7, .release = 0.5};
    base.gate = seconds;
    base.lowPassHz = 1100.0;
    base.lowPassPoles = 2;
    // Length depends only on the envelope and gate, so it can be read before a pitch is set. It
    // includes the 0.5 s release, which means a pad sounds longer than the seconds asked for.
    SynthBuffer out = SynthBuffer::OfSeconds(base.Length());
    for (const double note : chord) {
        for (const double detune : {-0.07, 0.07}) {
            SynthVoice voice = base;
            voice.startHz = voice.endHz = SynthMath::NoteHz(note + detune);
            out.Mix(voice.Render(), 0);
        }
    }
    // The six raw saws are levelled as a sum, so gain is the peak of the whole chord and not of
    // each voice.
    out.Normalize(gain);
    return out;
}

SynthBuffer Bass(double midi, double seconds, double gain) {
    SynthVoice saw{.wave = Waveform::Saw, .startHz = SynthMath::NoteHz(midi), .endHz = SynthMath::NoteHz(midi)};
    saw.envelope = SynthEnvelope{.attack = 0.004, .decay = 0.2, .sustain = 0.6, .release = 0.05};
    saw.gate = seconds;
    saw.lowPassHz = 700.0;
    saw.lowPassEndHz = 300.0;
    saw.lowPassGlideSeconds = 0.1;
    saw.lowPassPoles = 2;
    saw.gain = gain;
    SynthVoice sub = saw;
    sub.wave = Waveform::Sine;
    // Zero switches the low-pass off along with its sweep, leaving the sine unfiltered. It shares
    // the saw's pitch, envelope and gate, so both parts have the same length.
    sub.lowPassHz = 0.0;
    sub.gain = 0.6 * gain;
    SynthBuffer out = Kit::Peaked(saw);
    out.Mix(Kit::Peaked(sub), 0);
    return out;
}

// The tones of a chord climbing octave by octave: index 3 is the root an octave up.
double ChordTone(const Chord& chord, int index) {
    // On the chord 62, 65, 69, index 5 gives 69 + 12 = 81. The index must not be negative, as the
    // remainder would then fall outside the array.
    return chord[static_cast<std::size_t>(index % 3)] + 12.0 * (index / 3);
}

SynthBuffer Finish(Groove& groove) {
    SynthBuffer& out = groove.Out();
    out.Normalize(1.0);
    out.SoftClip(1.2);
    // Since out is a reference, this returns a copy and the groove keeps its own buffer. There is
    // no fade, because a dip at the end would be heard on every repeat.
    return out;
}

}  // namespace

SynthBuffer SynthRecipes::MusicMenu() {
    // Calm A minor: Am F C G, a pad per bar, an eighth-note arpeggio, soft drums.
    Groove groove(110.0, 4);
    constexpr std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
    constexpr std::array<int, 8> arpeggio{0, 1, 2, 3, 4, 3, 2, 1};
    const double bar = 16.0 * groove.StepSeconds();
    const SynthBuffer kick = Kick();
    const SynthBuffer snare = Snare();
    const SynthBuffer hat = Hat(0.04);
    for (int b = 0; b < 4; ++b) {
        const Chord& chord = chords[static_cast<std::size_t>(b)];
        const int barStep = 16 * b;
        // A bar lasts about 2.18 s, so the pad is held for 1.88 s and its 0.5 s release reaches
        // some 0.2 s into the next bar. The last bar's release wraps round under the first.
        groove.Add(Pad(chord, bar - 0.3, 0.35), barStep);
        for (int e = 0; e < 8; ++e) {
            const double note = ChordTone(chord, arpeggio[static_cast<std::size_t>(e)]) + 12.0;
            groove.Add(Pluck(Waveform::Triangle, note, 0.35, 0.3), barStep + 2 * e);
        }
        for (const int beat : {0, 8}) {
            // The bass follows the lowest tone listed for the chord: in the third bar that is 55,
            // so it plays 43.
            groove.Add(Bass(chord[0] - 12.0, 0.5, 0.45), barStep + beat);
            groove.Add(kick, barStep + beat, 0.55);
        }
        for (const int beat : {4, 12}) {
            groove.Add(snare, barStep + beat, 0.2);
        }
        for (int e = 0; e < 8; ++e) {
            // Odd steps put the hats between the arpeggio notes, which fall on even steps.
            groove.Add(hat, barStep + 2 * e + 1, 0.5);
        }
    }
    return Finish(groove);
}

SynthBuffer SynthRecipes::MusicGameplay() {
    // Driving D minor: Dm Bb F C, pumping octave bass, four-on-the-floor, sixteenth hats and
    // a sixteenth-note arpeggio, with a snare fill leading back to the top.
    Groove groove(140.0, 4);
    constexpr std::array<Chord, 4> chords{{{62, 65, 69}, {58, 62, 65}, {60, 65, 69}, {60, 64, 67}}};
    constexpr std::array<int, 16> arpeggio{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
    const double eighth = 2.0 * groove.StepSeconds();
    const SynthBuffer kick = Kick();
    const SynthBuffer snare = Snare();
    const SynthBuffer closedHat = Hat(0.03);
    const SynthBuffer openHat = Hat(0.12);
    for (int b = 0; b < 4; ++b) {
        const Chord& chord = chords[static_cast<std::size_t>(b)];
        const int barStep = 16 * b;
        groove.Add(Pad(chord, eighth, 0.25), barStep);
        for (int e = 0; e < 8; ++e) {
            // Even eighths land on the kick's steps 0, 4, 8 and 12 and take the lower octave; the
            // odd ones answer an octave higher.
            const double root = chord[0] - (e % 2 == 0 ? 24.0 : 12.0);
            groove.Add(Bass(root, 0.8 * eighth, 0.5), barStep + 2 * e);
        }
        for (int s = 0; s < 16; ++s) {
            const double note = ChordTone(chord, arpeggio[static_cast<std::size_t>(s)]);
            groove.Add(Pluck(Waveform::Square, note, 0.12, 0.16), barStep + s);
            // Steps 2, 6, 10 and 14 get the open hat, halfway between kicks. Being even, they also
            // get the louder 0.7.
            groove.Add(s % 4 == 2 ? openHat : closedHat, barStep + s, s % 2 == 0 ? 0.7 : 0.4);
        }
        for (const int beat : {0, 4, 8, 12}) {
            groove.Add(kick, barStep + beat, 0.9);
        }
        for (const int beat : {4, 12}) {
            groove.Add(snare, barStep + beat, 0.6);
        }
    }
    for (int s = 60; s < 64; ++s) {
        // These are the last four of the 64 steps, rising from 0.25 to 0.49. Step 60 also holds
        // the regular snare at 0.6, so the two add up there.
        groove.Add(snare, s, 0.25 + 0.08 * (s - 60));
    }
    return Finish(groove);
}

}  // namespace Brakmor::Tools

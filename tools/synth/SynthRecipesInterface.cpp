/*
 * Builds short one-shot clips by adding synthesized voices into a buffer whose length is fixed up
 * front. Each recipe sets up its voices, has Kit::Peaked turn them into samples and mixes them in
 * at an offset that Kit::At derives from seconds. The buffer does not follow the voices, so start
 * time plus envelope length has to fit the seconds chosen at the top. A fade over the last
 * milliseconds closes every clip, after all mixing and shaping is done.
 */
#include <array>
#include <cstdint>

#include "tools/synth/SynthMath.h"
#include "tools/synth/SynthRecipeKit.h"
#include "tools/synth/SynthRecipes.h"

namespace Brakmor::Tools {

namespace {

using Kit = SynthRecipeKit;

// Fractional numbers are valid and give pitches between the keys, which Brass needs for its
// detuning.
double Note(double midi) { return SynthMath::NoteHz(midi); }

// A brass-like note: two slightly detuned saws whose filter opens on the attack.
void Brass(SynthBuffer& out, double midi, double at, double gate, double release, double gain) {
    // The saws sit 0.05 semitone to either side of the note, so they drift in and out of phase. At
    // note 72, about 523 Hz, they lie some 3 Hz apart and beat three times a second.
    for (const double detune : {-0.05, 0.05}) {
        SynthVoice voice{.wave = Waveform::Saw, .startHz = Note(midi + detune), .endHz = Note(midi + detune)};
        voice.envelope = SynthEnvelope{.attack = 0.02, .decay = 0.15, .sustain = 0.7, .release = release, .curve = 2};
        voice.gate = gate;
        voice.lowPassHz = 600.0;
        voice.lowPassEndHz = 2800.0;
        // This is a time constant, not a duration: after 0.05 s the cutoff has covered about 63%
        // of the way from 600 to 2800 Hz and stands near 1990 Hz.
        voice.lowPassGlideSeconds = 0.05;
        voice.lowPassPoles = 2;
        voice.gain = gain;
        out.Mix(Kit::Peaked(voice), Kit::At(at));
    }
}

}  // namespace

SynthBuffer SynthRecipes::UiClick() {
    SynthBuffer out = SynthBuffer::OfSeconds(0.04);
    SynthVoice blip{.startHz = 1800.0, .endHz = 1200.0, .glideSeconds = 0.01};
    // Hit sets the gate along with the envelope, so the blip is silent after 25.5 ms and the fade,
    // which starts at 35 ms, does not shorten it.
    blip.Hit(0.0005, 0.025, 3);
    SynthVoice tick{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    tick.highPassHz = 4000.0;
    tick.gain = 0.3;
    tick.seed = 1101;
    tick.Hit(0.0002, 0.003);
    out.Mix(Kit::Peaked(blip), 0);
    out.Mix(Kit::Peaked(tick), 0);
    out.FadeOut(0.005);
    return out;
}

SynthBuffer SynthRecipes::Coin() {
    SynthBuffer out = SynthBuffer::OfSeconds(0.45);
    // B5 then E6, square like an old arcade cabinet.
    SynthVoice first{.wave = Waveform::Square, .startHz = Note(83), .endHz = Note(83)};
    first.envelope = SynthEnvelope{.attack = 0.001, .decay = 0.02, .sustain = 0.8, .release = 0.01};
    first.gate = 0.07;
    first.lowPassHz = 5000.0;
    first.gain = 0.6;
    // The copy carries over the wave, filter and gain; only pitch and envelope change. Hit
    // replaces the whole envelope and the gate, so the sustain set for the first note does not
    // linger in the second.
    SynthVoice second = first;
    second.startHz = second.endHz = Note(88);
    second.Hit(0.001, 0.36, 2);
    SynthVoice sparkle{.startHz = Note(100), .endHz = Note(100)};
    sparkle.gain = 0.15;
    sparkle.Hit(0.001, 0.25, 3);
    out.Mix(Kit::Peaked(first), 0);
    // The second note enters just as the first one's gate closes, so the 10 ms release overlaps
    // its attack and leaves no gap. It ends at 0.07 + 0.361 = 0.431 s, before the fade begins at
    // 0.44 s.
    out.Mix(Kit::Peaked(second), Kit::At(0.07));
    out.Mix(Kit::Peaked(sparkle), Kit::At(0.07));
    out.FadeOut(0.01);
    return out;
}

SynthBuffer SynthRecipes::Star() {
    SynthBuffer out = SynthBuffer::OfSeconds(0.8);
    // C major rising over two octaves, each note ringing on with a shimmer an octave up.
    constexpr std::array<double, 5> notes{84, 88, 91, 96, 100};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = 0.05 * static_cast<double>(i);
        // Later notes are softer because the earlier ones still ring beneath them: the gain falls
        // from 0.5 to 0.3. The last shimmer starts at 0.2 s and ends at 0.702 s, inside the 0.8 s
        // buffer.
        const double gain = 0.5 - 0.05 * static_cast<double>(i);
        SynthVoice bell{.wave = Waveform::Triangle, .startHz = Note(notes[i]), .endHz = Note(notes[i])};
        bell.gain = gain;
        bell.Hit(0.002, 0.4, 3);
        SynthVoice shimmer{.startHz = Note(notes[i] + 12), .endHz = Note(notes[i] + 12)};
        shimmer.vibratoHz = 7.0;
        shimmer.vibratoDepth = 0.1;
        shimmer.gain = 0.4 * gain;
        shimmer.Hit(0.002, 0.5, 3);
        out.Mix(Kit::Peaked(bell), Kit::At(at));
        out.Mix(Kit::Peaked(shimmer), Kit::At(at));
    }
    out.FadeOut(0.05);
    return out;
}

SynthBuffer SynthRecipes::WinStinger() {
    SynthBuffer out = SynthBuffer::OfSeconds(2.3);
    // G4 C5 E5, then a held C major chord with a cymbal and a drum hit.
    Brass(out, 67, 0.0, 0.1, 0.05, 0.5);
    Brass(out, 72, 0.12, 0.1, 0.05, 0.5);
    Brass(out, 76, 0.24, 0.1, 0.05, 0.5);
    // The third note starts at 0.24 s and its gate and release last 0.15 s, so it still sounds for
    // 30 ms into the chord. The chord itself ends at 0.36 + 1.2 + 0.6 = 2.16 s, just before the
    // fade at 2.2 s.
    constexpr double chordAt = 0.36;
    for (const double note : {72.0, 76.0, 79.0, 84.0}) {
        Brass(out, note, chordAt, 1.2, 0.6, 0.35);
    }
    SynthVoice cymbal{.wave = Waveform::Noise, .startHz = WhiteNoiseHz, .endHz = WhiteNoiseHz};
    cymbal.highPassHz = 5000.0;
    cymbal.highPassPoles = 2;
    cymbal.gain = 0.25;
    cymbal.seed = 1201;
    cymbal.Hit(0.002, 1.0, 3);
    SynthVoice drum{.startHz = 90.0, .endHz = 60.0, .glideSeconds = 0.05};
    drum.gain = 0.5;
    drum.Hit(0.002, 0.5);
    out.Mix(Kit::Peaked(cymbal), Kit::At(chordAt));
    out.Mix(Kit::Peaked(drum), Kit::At(chordAt));
    // Many voices pile up at the chord, so the peak is brought to a known level before the soft
    // clip; otherwise the amount of distortion would change with every gain above.
    out.Normalize(1.0);
    out.SoftClip(1.2);
    out.FadeOut(0.1);
    return out;
}

SynthBuffer SynthRecipes::LoseStinger() {
    SynthBuffer out = SynthBuffer::OfSeconds(2.25);
    // Four falling semitones, each with a muted "wah"; the last one held and wavering.
    constexpr std::array<double, 4> notes{58, 57, 56, 55};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        for (const Waveform wave : {Waveform::Saw, Waveform::Square}) {
            SynthVoice voice{.wave = wave, .startHz = Note(notes[i]), .endHz = Note(notes[i])};
            voice.envelope = SynthEnvelope{.attack = 0.03, .decay = 0.1, .sustain = 0.8, .release = last ? 0.3 : 0.06};
            // A gate of 0.28 s and a release of 0.06 s end 10 ms before the next note, due every
            // 0.35 s, which keeps the notes apart. The last one starts at 1.05 s and ends at 2.15
            // s, within the 2.25 s buffer.
            voice.gate = last ? 0.8 : 0.28;
            voice.lowPassHz = 400.0;
            voice.lowPassEndHz = 1800.0;
            voice.lowPassGlideSeconds = 0.12;
            voice.lowPassPoles = 2;
            voice.vibratoHz = last ? 5.0 : 0.0;
            // A depth of zero makes SynthVoice::Render skip the vibrato, so the first three notes
            // hold a steady pitch.
            voice.vibratoDepth = last ? 0.3 : 0.0;
            voice.gain = wave == Waveform::Saw ? 0.5 : 0.25;
            out.Mix(Kit::Peaked(voice), Kit::At(0.35 * static_cast<double>(i)));
        }
    }
    out.FadeOut(0.05);
    return out;
}

}  // namespace Brakmor::Tools

#pragma once

namespace Brakmor::Tools {

// The few transcendental functions the synthesiser needs, written out in plain arithmetic
// so every platform's libm gives way to the same bits: regenerated sounds stay identical.
struct SynthMath {
    static constexpr double Pi = 3.14159265358979323846;
    static constexpr double TwoPi = 2.0 * Pi;

    // Absolute error below 1e-9 for any finite x.
    static double Sin(double x);
    static double Cos(double x) { return Sin(x + 0.5 * Pi); }
    // Relative error below 1e-11; 0 far below the double range, +inf far above.
    static double Exp2(double x);
    static double Exp(double x);
    // Frequency ratio of n equal-tempered semitones.
    static double Semitones(double n) { return Exp2(n / 12.0); }
    // MIDI note number to Hz (69 = A4 = 440 Hz).
    static double NoteHz(double note) { return 440.0 * Semitones(note - 69.0); }
};

}  // namespace Brakmor::Tools

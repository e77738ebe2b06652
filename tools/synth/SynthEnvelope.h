#pragma once

namespace Brakmor::Tools {

// Attack-decay-sustain-release envelope in seconds. The note is held for `gate` seconds,
// then releases from whatever level it reached, so a short note cut during its attack
// fades from there instead of jumping to the sustain level. `curve` above 1 bends decay and
// release into a quick drop with a long tail (the progress is raised to that power).
struct SynthEnvelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.0;
    double release = 0.05;
    int curve = 1;

    // Level in [0, 1] at t seconds after note-on.
    double At(double t, double gate) const;
    // Seconds from note-on until the level reaches 0.
    double Length(double gate) const { return gate + release; }

private:
    double HeldLevel(double t) const;
    double Bend(double remaining) const;
};

}  // namespace Brakmor::Tools

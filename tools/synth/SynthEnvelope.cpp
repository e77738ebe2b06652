/*
 * Works out the level in two stages: a held curve by time since note-on, and after the gate a
 * release that starts from the held level at the gate itself.
 */
#include "tools/synth/SynthEnvelope.h"

#include <algorithm>

namespace Brakmor::Tools {

double SynthEnvelope::Bend(double remaining) const {
    double bent = 1.0;
    for (int i = 0; i < std::max(curve, 1); ++i) {
        bent *= remaining;
    }
    return bent;
}

double SynthEnvelope::HeldLevel(double t) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    const double intoDecay = t - std::max(attack, 0.0);
    if (intoDecay < decay) {
        // With sustain 0.2 and curve 2, halfway through the decay gives 0.2 + 0.8 * 0.25 = 0.4.
        return sustain + (1.0 - sustain) * Bend(1.0 - intoDecay / decay);
    }
    return sustain;
}

double SynthEnvelope::At(double t, double gate) const {
    if (t < gate) {
        return HeldLevel(t);
    }
    const double fromLevel = HeldLevel(gate);
    const double intoRelease = t - gate;
    if (release <= 0.0 || intoRelease >= release) {
        return 0.0;
    }
    return fromLevel * Bend(1.0 - intoRelease / release);
}

}  // namespace Brakmor::Tools

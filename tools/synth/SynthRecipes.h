#pragma once

#include "tools/synth/SynthBuffer.h"

namespace Brakmor::Tools {

// The game's sounds, one function each. Loop recipes fill their buffer with wrapped mixing
// and looped filtering so the clip repeats without a seam; one-shots start and end silent.
// Levels are left to the sound bank, which normalises every clip to its peak.
struct SynthRecipes {
    // Weapons
    static SynthBuffer HmgBurst();
    static SynthBuffer MinigunBurst();
    static SynthBuffer AutocannonBurst();
    static SynthBuffer RocketLaunch();
    // Explosions and impacts
    static SynthBuffer ExplosionSmall();
    static SynthBuffer ExplosionMedium();
    static SynthBuffer ExplosionLarge();
    static SynthBuffer ImpactMetal();
    static SynthBuffer ImpactConcrete();
    static SynthBuffer ImpactEarth();
    // Loops
    static SynthBuffer RotorLoop();
    static SynthBuffer RocketFlightLoop();
    static SynthBuffer AlarmSirenLoop();
    // Interface
    static SynthBuffer UiClick();
    static SynthBuffer Coin();
    static SynthBuffer Star();
    static SynthBuffer WinStinger();
    static SynthBuffer LoseStinger();
    // Music
    static SynthBuffer MusicMenu();
    static SynthBuffer MusicGameplay();
};

}  // namespace Brakmor::Tools

#pragma once
#include <cstdint>

namespace Engine {

// How the local ads stand-in behaves: no ad network is reachable here, so whether loads are
// filled, shows fail and how long things take are settings, which lets every path of a caller
// run in tests and on screen.
struct AdServiceSettings {
    // Initialisation completes with a status; false: completes without one.
    bool InitializationSucceeds = true;
    // Seconds (unscaled) until initialisation, a load or a consent update answers.
    float Delay = 0.5f;
    // Chance that a load returns an ad (banner, interstitial, rewarded).
    float Fill = 1;
    // Chance that showing a full-screen ad fails.
    float ShowFailure = 0;
    // Seconds the full-screen placeholder counts down before its close button appears.
    float Countdown = 5;
    // Banner height in pixels; 0: an eighth of the shorter screen side, at least 50.
    int BannerHeight = 0;
    // Seed of the stand-in's own draws (the game's random sequence is left alone).
    std::uint32_t Seed = 1;
};

}  // namespace Engine

#pragma once
#include <cstdint>

namespace KorVane::Ads {

enum class AdsMode : std::uint8_t {
    DontShowAds = 0,  // the ads service is never initialised
    ShowTestAds = 1,  // test unit identifiers and the sample keyword
    Productive = 2,   // the scene's unit identifiers (test mode still applies in a debug build)
};

// Which ads the manager handles; each has its own run of failures.
enum class AdKind : std::uint8_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

}  // namespace KorVane::Ads

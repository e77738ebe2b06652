/*
 * Lets the manager keep its readiness and its loads in flight together in one byte.
 */
#pragma once
#include <cstdint>

namespace KorVane::Ads {

// Flags; no flag is set before Initialized, so any state other than 0 means initialised.
enum class AdsManagerState : std::uint8_t {
    NotInitialized = 0,
    Initialized = 1,
    BannerLoaded = 4,
    InterstitialAdLoading = 8,
    RewardedAdLoading = 32,
};
constexpr bool EnumIsFlags(AdsManagerState) { return true; }

constexpr AdsManagerState operator|(AdsManagerState a, AdsManagerState b) {
    return static_cast<AdsManagerState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr AdsManagerState operator&(AdsManagerState a, AdsManagerState b) {
    return static_cast<AdsManagerState>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
// The operand is widened to int first, so the cast back matters: for 8 it keeps 247, and 41 & 247
// leaves 33.
constexpr AdsManagerState operator~(AdsManagerState a) {
    return static_cast<AdsManagerState>(~static_cast<std::uint8_t>(a));
}
// Comparing with flag instead of zero requires all bits of a combined flag.
constexpr bool HasFlag(AdsManagerState state, AdsManagerState flag) { return (state & flag) == flag; }

}  // namespace KorVane::Ads

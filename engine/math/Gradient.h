#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0;
    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

// Colour over a normalised time 0..1: colour and alpha keys interpolate independently.
// Without keys it is opaque white; outside its keys it holds the end keys.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Keys are sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Engine

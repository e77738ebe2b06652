#pragma once
#include <string_view>

#include "engine/math/Vector4.h"

namespace Engine {

// Linear RGBA in floats, nominally 0..1 (values above 1 are allowed for HDR).
// The default colour is (0, 0, 0, 0).
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    // A warm yellow (255, 235, 4), not the HTML #FFFF00 that ParseHtmlString gives.
    static constexpr Color Yellow() { return {1, 235 / 255.0f, 4 / 255.0f}; }
    static constexpr Color Cyan() { return {0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // All four channels; t clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return LerpUnclamped(x, y, t);
    }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Perceived brightness (Rec. 601 weights).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

    // Hue, saturation and value all in [0, 1].
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Alpha 1. Without hdr the channels are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Names (red, cyan, darkblue, ..., case-insensitive) and #RGB, #RRGGBB, #RGBA,
    // #RRGGBBAA. On failure out becomes (0, 0, 0, 0) and the result is false.
    static bool ParseHtmlString(std::string_view text, Color& out);

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr explicit operator Vector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
};

inline constexpr Color operator*(float s, Color c) { return c * s; }

}  // namespace Engine

#pragma once
#include <string>
#include <string_view>

#include "engine/math/Color.h"

// Colour blends used by the UI buttons; percent is clamped to [0, 1].
class ColorExtensions {
public:
    // Toward opaque black: alpha moves toward 1 too.
    static Engine::Color Darker(Engine::Color c, float percent);
    // Toward opaque white.
    static Engine::Color Lighter(Engine::Color c, float percent);
    // Red, green and blue toward their mean; alpha kept.
    static Engine::Color Grayscale(Engine::Color c, float percent);
    static Engine::Color Alpha(Engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static Engine::Color MultiplyAlpha(Engine::Color c, float factor);
    // "#RRGGBB[AA]", "#RGB[A]" or a colour name; (0, 0, 0, 0) when it cannot be read.
    static Engine::Color ToColor(std::string_view text);
    // Eight upper-case hexadecimal digits, RGBA, without "#".
    static std::string ToHex(Engine::Color c);
};

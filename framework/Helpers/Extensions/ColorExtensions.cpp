/*
 * Blends colours toward black, white or grey, scales alpha, and converts colours to and from text.
 * The functions take colours by value and return new ones, so the caller's colour stays unchanged.
 */
#include "framework/Helpers/Extensions/ColorExtensions.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Math.h"

Engine::Color ColorExtensions::Darker(Engine::Color c, float percent) {
    return Engine::Color::Lerp(c, {0, 0, 0, 1}, Engine::Math::Clamp01(percent));
}

Engine::Color ColorExtensions::Lighter(Engine::Color c, float percent) {
    return Engine::Color::Lerp(c, {1, 1, 1, 1}, Engine::Math::Clamp01(percent));
}

Engine::Color ColorExtensions::Grayscale(Engine::Color c, float percent) {
    const float t = Engine::Math::Clamp01(percent);
    // A plain average, not weighted by brightness: pure red at full percent becomes one third in
    // each channel.
    const float mean = (c.r + c.g + c.b) * (1.0f / 3.0f);
    return {c.r + (mean - c.r) * t, c.g + (mean - c.g) * t, c.b + (mean - c.b) * t, c.a};
}

Engine::Color ColorExtensions::MultiplyAlpha(Engine::Color c, float factor) {
    return {c.r, c.g, c.b, Engine::Math::Clamp01(c.a * factor)};
}

Engine::Color ColorExtensions::ToColor(std::string_view text) {
    Engine::Color out;
    Engine::Color::ParseHtmlString(text, out);  // leaves (0, 0, 0, 0) on failure
    return out;
}

std::string ColorExtensions::ToHex(Engine::Color c) {
    // Clamping first keeps each channel within two digits, so eight digits and the terminator fill
    // the buffer exactly. 0.5 gives 127.5, rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(Engine::Math::Clamp01(v) * 255.0f)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

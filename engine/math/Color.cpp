/*
 * Converts colours between RGB and HSV and reads colours from HTML-style text. Both HSV
 * conversions split the hue circle into six equal sectors, so one undoes the other for ordinary
 * colours. Text starting with # goes to the hex reader and anything else to the name table; both
 * produce bytes that Channel scales to 0..1.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Engine {

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    v = maxC;
    // Black has no largest channel to divide by, so its saturation is 0.
    s = maxC > 0 ? delta / maxC : 0.0f;
    // Greys have no hue. Returning 0 here also avoids dividing by a zero delta below.
    if (delta <= 0) {
        h = 0;
        return;
    }
    // The largest channel sets the base (red 0, green 2, blue 4) and the other two shift it by up
    // to one sixth either way. Cyan (0, 1, 1) gives 2 + 1 = 3 sixths, a hue of 0.5.
    float sixths;
    if (maxC == c.r)
        sixths = (c.g - c.b) / delta;
    else if (maxC == c.g)
        sixths = 2.0f + (c.b - c.r) / delta;
    else
        sixths = 4.0f + (c.r - c.g) / delta;
    h = sixths / 6.0f;
    // Hues just below red come out negative and wrap round: magenta (1, 0, 1) gives -1/6, which
    // becomes 5/6.
    if (h < 0) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out{v, v, v, 1};
    if (s > 0) {
        // Subtracting the floor wraps any finite hue, so 1.25 and -0.75 both act as 0.25. That
        // gives h6 = 1.5: sector 1, halfway through.
        const float h6 = (h - std::floor(h)) * 6.0f;
        // A tiny negative hue can round up to exactly 1 after wrapping, making h6 6; the limit
        // keeps it in the last sector, where f = 1 gives the same red as hue 0.
        const int sector = std::min(static_cast<int>(h6), 5);
        const float f = h6 - static_cast<float>(sector);
        // p is the lowest channel, q falls across the sector and t rises. Hue 0.25 with s = v = 1
        // has p = 0 and q = 0.5, so the result is (0.5, 1, 0).
        const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (sector) {
            case 0: out = {v, t, p}; break;
            case 1: out = {q, v, p}; break;
            case 2: out = {p, v, t}; break;
            case 3: out = {p, q, v}; break;
            case 4: out = {t, p, v}; break;
            default: out = {v, p, q}; break;
        }
    }
    if (!hdr) {
        out.r = std::clamp(out.r, 0.0f, 1.0f);
        out.g = std::clamp(out.g, 0.0f, 1.0f);
        out.b = std::clamp(out.b, 0.0f, 1.0f);
    }
    return out;
}

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<NamedColor, 23> NAMED{{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x00008B}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},    {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

std::optional<uint32_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

// Folds only ASCII letters, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

constexpr float Channel(uint32_t byte) { return static_cast<float>(byte) / 255.0f; }

// Takes the digits after the #. The length alone picks the form, and a single bad digit rejects
// the whole text.
std::optional<Color> ParseHex(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    // Alpha starts opaque and keeps that value when the text has only three channels.
    std::array<uint32_t, 4> channel{0, 0, 0, 0xFF};
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i) {
        if (shortForm) {
            const auto d = HexDigit(digits[i]);
            if (!d) return std::nullopt;
            channel[i] = *d * 17;  // #F -> 0xFF
        } else {
            const auto hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
            if (!hi || !lo) return std::nullopt;
            channel[i] = *hi * 16 + *lo;
        }
    }
    return Color{Channel(channel[0]), Channel(channel[1]), Channel(channel[2]), Channel(channel[3])};
}

}  // namespace

bool Color::ParseHtmlString(std::string_view text, Color& out) {
    out = Color{};
    // A lone # fails on its length, and empty text goes on to the names, where it matches none.
    // Spaces are not trimmed, so " red" fails too.
    if (!text.empty() && text.front() == '#') {
        const auto parsed = ParseHex(text.substr(1));
        if (!parsed) return false;
        out = *parsed;
        return true;
    }
    for (const NamedColor& named : NAMED) {
        if (EqualsIgnoreCase(text, named.name)) {
            // Names are opaque. Orange, 0xFFA500, splits into 255, 165 and 0, giving about (1,
            // 0.647, 0).
            out = {Channel(named.rgb >> 16), Channel((named.rgb >> 8) & 0xFF), Channel(named.rgb & 0xFF), 1.0f};
            return true;
        }
    }
    return false;
}

}  // namespace Engine

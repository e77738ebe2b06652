/*
 * Checks colours as text, as hue, saturation and value, in blends and as bytes. Text is parsed
 * from names and hex forms and compared with byte values divided by 255. Float results go through
 * a helper with a small tolerance, while cleared results and byte colours are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Engine {
namespace {

// The tolerance is far below one byte step of 1/255, about 0.0039, so a channel that is off by a
// single byte fails.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// The default alpha of 255 is also what text without an alpha part must parse to.
constexpr Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

TEST(Color, ParseHtmlString) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Names ignore case, and "green" is half as bright as "lime". A short hex form doubles each
    // digit: F80 becomes FF 88 00, that is 255, 136, 0, and a fourth digit 8 gives alpha 136.
    const Case cases[] = {
        {"red", Bytes(255, 0, 0)},
        {"cyan", Bytes(0, 255, 255)},
        {"blue", Bytes(0, 0, 255)},
        {"darkblue", Bytes(0, 0, 139)},
        {"lightblue", Bytes(173, 216, 230)},
        {"purple", Bytes(128, 0, 128)},
        {"yellow", Bytes(255, 255, 0)},
        {"lime", Bytes(0, 255, 0)},
        {"fuchsia", Bytes(255, 0, 255)},
        {"white", Bytes(255, 255, 255)},
        {"silver", Bytes(192, 192, 192)},
        {"grey", Bytes(128, 128, 128)},
        {"black", Bytes(0, 0, 0)},
        {"orange", Bytes(255, 165, 0)},
        {"brown", Bytes(165, 42, 42)},
        {"maroon", Bytes(128, 0, 0)},
        {"green", Bytes(0, 128, 0)},
        {"olive", Bytes(128, 128, 0)},
        {"navy", Bytes(0, 0, 128)},
        {"teal", Bytes(0, 128, 128)},
        {"aqua", Bytes(0, 255, 255)},
        {"magenta", Bytes(255, 0, 255)},
        {"Red", Bytes(255, 0, 0)},
        {"#F80", Bytes(255, 136, 0)},
        {"#f808", Bytes(255, 136, 0, 136)},
        {"#A0B855", Bytes(160, 184, 85)},
        {"#A0B855FF", Bytes(160, 184, 85, 255)},
        {"#a0b85580", Bytes(160, 184, 85, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color out;
        EXPECT_TRUE(Color::ParseHtmlString(c.text, out));
        ExpectColor(out, c.expected);
    }
}

TEST(Color, ParseHtmlStringRejectsAndClears) {
    // Covers wrong digit counts, digits that are not hex, an unknown name, a missing # and a
    // leading space, which is not trimmed.
    const char* bad[] = {"", "#", "#12", "#12345", "#1234567", "#GG0000", "redd", "A0B855", "#A0B855FF00", " red"};
    for (const char* text : bad) {
        // Starts from white so that the comparison below proves a failed parse overwrites the
        // output with transparent black.
        Color out = Color::White();
        EXPECT_FALSE(Color::ParseHtmlString(text, out)) << text;
        EXPECT_EQ(out, Color(0, 0, 0, 0)) << text;
    }
}

TEST(Color, HsvRoundTrip) {
    // Grey and black have no hue of their own, but must still give one in range and convert back
    // unchanged.
    const Color cases[] = {{1, 0, 0},          {0, 1, 0},          {0, 0, 1}, {0.2f, 0.4f, 0.6f},
                           {0.9f, 0.1f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {1, 1, 0}};
    for (const Color c : cases) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        ExpectColor(Color::HSVToRGB(h, s, v), c);
    }
    float h, s, v;
    Color::RGBToHSV({0, 0, 1}, h, s, v);
    // Blue sits at 240 of 360 degrees, which is 2/3 on the 0 to 1 scale.
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6f);
    ExpectColor(Color::HSVToRGB(1.0f, 1, 1), {1, 0, 0});  // hue wraps
    // With false as the last argument a value of 2 is held at 1.
    ExpectColor(Color::HSVToRGB(0, 0, 2, false), {1, 1, 1});
}

TEST(Color, LerpAndBytes) {
    ExpectColor(Color::Lerp({0, 0, 0, 0}, {1, 0.5f, 0.2f, 1}, 0.5f), {0.5f, 0.25f, 0.1f, 0.5f});
    // A factor of 2 is clamped to 1, so the blend stops at white.
    ExpectColor(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    // 0.5 x 255 = 127.5 rounds up to 128. Channels outside 0 to 1 are clamped first, and 0.2 gives
    // 51.
    EXPECT_EQ(Color32(Color{1, 0.5f, 0, 1}), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color32(Color{2, -1, 0.2f, 0}), Color32(255, 0, 51, 0));
    const Color32 bytes{10, 20, 30, 40};
    EXPECT_EQ(Color32(bytes.ToColor()), bytes);
}

}  // namespace
}  // namespace Engine

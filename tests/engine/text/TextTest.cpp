/*
 * Checks text from decoding to drawing: UTF-8 bytes to code points, tags to styled characters,
 * measurement, line breaking and alignment, and finally glyph quads in a canvas batch. The fixture
 * supplies a default font and settings that each test adjusts before building a layout, since a
 * layout takes its settings at construction. Expected positions come from measured widths and the
 * font's line height, so they do not depend on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using namespace Engine;

namespace {
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure here keeps the test body from running, so the tests can use the font
        // without checking it.
        ASSERT_NE(font, nullptr);
        // The settings hold a bare pointer; the fixture's shared pointer must keep the font alive
        // for as long as they are used.
        settings.font = font.get();
        settings.fontSize = 20;
        settings.color = Color::White();
    }
    std::shared_ptr<Font> font;
    TextSettings settings;
};

float RightEdge(const TextLayout& l) {
    float x = 0;
    for (const auto& g : l.Glyphs()) x = std::max(x, g.rect.XMax());
    return x;
}
float LeftEdge(const TextLayout& l) {
    // Starts far to the right so that the first glyph replaces it; a layout without glyphs returns
    // 1e9.
    float x = 1e9f;
    for (const auto& g : l.Glyphs()) x = std::min(x, g.rect.XMin());
    return x;
}
}  // namespace

TEST_F(TextTest, MeasurementGrowsWithTextSizeAndLines) {
    const float ii = TextLayout::PreferredWidth("ii", settings), ww = TextLayout::PreferredWidth("WW", settings);
    EXPECT_GT(ii, 0);
    // Holds only for a proportional font; with a fixed advance both strings would be equally wide.
    EXPECT_GT(ww, 2 * ii);
    const float abc = TextLayout::PreferredWidth("abc", settings);
    settings.fontSize = 40;
    // Twice the size is about twice the width; the tolerance of 2 leaves room for advances that do
    // not scale exactly.
    EXPECT_NEAR(TextLayout::PreferredWidth("abc", settings), 2 * abc, 2);
    settings.fontSize = 20;
    // Tags take no room; the widest line counts.
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("<color=red>abc</color>", settings), abc);
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("abc\nab", settings), abc);
    const float line = font->LineHeight(20);
    // A width of 0 sets no limit. Taken as a real width, it would break "abc" into several lines.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("abc", settings, 0), line);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("abc\nabc", settings, 0), 2 * line);
    // Wrapped in a width that holds one word per line.
    const float word = TextLayout::PreferredWidth("word", settings);
    // One and a half words leave no room for a space and a second word, so three words need three
    // lines. With wrapping off the same width is ignored.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("word word word", settings, word * 1.5f), 3 * line);
    settings.wrap = false;
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("word word word", settings, word * 1.5f), line);
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndKeepsEveryLineInTheWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const Rect rect(0, 0, 120, 400);
    const TextLayout layout(text, settings, rect);
    EXPECT_GT(layout.LineCount(), 2);
    // Allows one unit because a glyph's quad can reach slightly past its advance; the measured
    // size below gets no such allowance.
    EXPECT_LE(RightEdge(layout), rect.XMax() + 1);
    EXPECT_LE(layout.Size().x, rect.width);
    // A word longer than the line is cut where it is rather than overflowing.
    const TextLayout longWord("abcdefghijklmnopqrstuvwxyz", settings, Rect(0, 0, 60, 400));
    EXPECT_GT(longWord.LineCount(), 1);
    EXPECT_LE(RightEdge(longWord), 61);
}

TEST_F(TextTest, AlignmentPlacesLinesInsideTheRectangle) {
    const Rect rect(100, 50, 300, 200);
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
    };
    const float width = TextLayout::PreferredWidth("Hello", settings);
    // The rectangle spans x 100 to 400 and y 50 to 250, with y growing upwards. Each case moves
    // both axes at once, as they can be checked independently.
    for (Case c : {Case{HorizontalAlignment::Left, VerticalAlignment::Top},
                   Case{HorizontalAlignment::Center, VerticalAlignment::Middle},
                   Case{HorizontalAlignment::Right, VerticalAlignment::Bottom}}) {
        settings.horizontal = c.h;
        settings.vertical = c.v;
        const TextLayout l("Hello", settings, rect);
        float top = -1e9f, bottom = 1e9f;
        for (const auto& g : l.Glyphs()) top = std::max(top, g.rect.YMax()), bottom = std::min(bottom, g.rect.YMin());
        if (c.h == HorizontalAlignment::Left) {
            EXPECT_NEAR(LeftEdge(l), rect.XMin(), 3);
        } else if (c.h == HorizontalAlignment::Center) {
            // Half of the space left over goes on each side. The tolerance of 3 covers the gap
            // between a line's edge and its first glyph's quad.
            EXPECT_NEAR(LeftEdge(l), rect.XMin() + (rect.width - width) / 2, 3);
        } else {
            EXPECT_NEAR(RightEdge(l), rect.XMax(), 3);
        }
        if (c.v == VerticalAlignment::Top) {
            EXPECT_GT(bottom, rect.YMax() - font->LineHeight(20));  // first line at the top
        } else if (c.v == VerticalAlignment::Middle) {
            // The glyphs of "Hello" do not fill the line evenly above and below, so their middle
            // is only near the middle of the rectangle.
            EXPECT_NEAR((top + bottom) / 2, rect.Center().y, 5);
        } else {
            EXPECT_GE(bottom, rect.YMin() - 1);
            EXPECT_LT(top, rect.YMin() + font->LineHeight(20));
        }
        EXPECT_LE(top, rect.YMax() + 1);
    }
}

TEST_F(TextTest, RichTextTagsColourTheirCharactersAndMalformedTagsStayText) {
    std::vector<StyledCharacter> chars;
    // Colours nest: c takes the inner colour, and each closing tag brings back the one around it,
    // so d is yellow again and e has the base colour.
    RichText::Parse("a<color=yellow>b<color=#FF000080>c</color>d</color>e", {1, 1, 1, 0.5f}, false, true, chars);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(chars[1].color, Color(1, 1, 0, 0.5f));  // HTML yellow, alpha times the base
    EXPECT_NEAR(chars[2].color.r, 1, 1e-6f);
    EXPECT_NEAR(chars[2].color.g, 0, 1e-6f);
    // The tag's alpha 0x80 is 128 / 255, multiplied by the base alpha 0.5 to give about 0.251.
    EXPECT_NEAR(chars[2].color.a, 0.5f * 128 / 255.0f, 1e-3f);
    EXPECT_EQ(chars[3].color, chars[1].color);
    EXPECT_EQ(chars[4].color, chars[0].color);

    RichText::Parse("<color=notacolour>x</b></color><b>y</b>", Color::White(), false, true, chars);
    std::string literal;
    for (const auto& c : chars) literal.push_back(static_cast<char>(c.codepoint));
    // An opening tag with an unknown colour stays as text, but closing tags with nothing to close
    // are dropped: both the </b> and the </color> are gone.
    EXPECT_EQ(literal, "<color=notacolour>xy");
    EXPECT_TRUE(chars.back().bold);
    RichText::Parse("<b>x</b>", Color::White(), false, false, chars);
    // Three characters for <b>, one for x and four for </b>. The count also shows that Parse
    // replaces what the vector held before.
    EXPECT_EQ(chars.size(), 8u);  // rich text off: tags are text
    EXPECT_EQ(RichText::StripTags("<color=#00FF00>go</color> <b>now</b>"), "go now");

    // The glyphs carry the colours.
    const TextLayout l("<color=#00FF00>g</color>w", settings, Rect(0, 0, 200, 50));
    ASSERT_EQ(l.Glyphs().size(), 2u);
    EXPECT_EQ(l.Glyphs()[0].color, Color32(0, 255, 0, 255));
    EXPECT_EQ(l.Glyphs()[1].color, Color32(255, 255, 255, 255));
}

TEST_F(TextTest, VisibleCharacterCountHidesTheRestWithoutMovingTheShownOnes) {
    const Rect rect(0, 0, 400, 50);
    const TextLayout all("<b>abc</b>def", settings, rect);
    // Tags are not counted, so a limit of 4 shows a, b, c and d.
    EXPECT_EQ(all.CharacterCount(), 6);
    settings.visibleCharacters = 4;
    const TextLayout part("<b>abc</b>def", settings, rect);
    ASSERT_EQ(part.Glyphs().size(), 4u);
    // The shown glyphs keep the places they have in the full text, so text revealed letter by
    // letter does not shift.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(part.Glyphs()[i].rect, all.Glyphs()[i].rect);
    settings.visibleCharacters = 0;
    EXPECT_TRUE(TextLayout("abc", settings, rect).Glyphs().empty());
}

TEST_F(TextTest, BoldIsWiderAndTheQuadsUseTheAtlas) {
    const float regular = TextLayout::PreferredWidth("Bold text", settings);
    settings.bold = true;
    EXPECT_GT(TextLayout::PreferredWidth("Bold text", settings), regular);
    const TextLayout l("Hi", settings, Rect(0, 0, 100, 40));
    CanvasBatch batch;
    l.AppendTo(batch, {});
    ASSERT_EQ(batch.Commands().size(), 1u);
    EXPECT_EQ(batch.Commands()[0].state.texture, &font->Atlas());
    // Six indices per quad: "Hi" takes 12 with a real bold face. Without one each glyph is drawn
    // as two quads, giving 24.
    EXPECT_EQ(batch.Commands()[0].indexCount, (font->HasRealBold() ? 2u : 4u) * 6);
    // Some atlas texels under the first glyph are covered.
    const Rect uv = l.Glyphs()[0].uv;
    const Texture& atlas = font->Atlas();
    int covered = 0;
    // The uv rectangle runs from 0 to 1 over the atlas, so multiplying by the atlas size gives the
    // range of texels to count.
    for (int y = static_cast<int>(uv.YMin() * atlas.Height()); y < static_cast<int>(uv.YMax() * atlas.Height()); ++y)
        for (int x = static_cast<int>(uv.XMin() * atlas.Width()); x < static_cast<int>(uv.XMax() * atlas.Width()); ++x)
            covered += atlas.GetPixel(x, y).a > 128;
    EXPECT_GT(covered, 10);
}

TEST(Utf8Test, DecodesMultiByteAndReplacesMalformedSequences) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3";
    std::vector<uint32_t> cps;
    // DecodeUtf8 moves pos forward itself. It must do so for malformed bytes too, or this loop
    // would not end.
    for (size_t pos = 0; pos < text.size();) cps.push_back(DecodeUtf8(text, pos));
    // The sequences are one to four bytes long; then 0xFF, which cannot start a character, and
    // 0xC3, cut off by the end of the text, give one replacement each.
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F600, REPLACEMENT_CHARACTER, REPLACEMENT_CHARACTER}));
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8("\xC0\x80", pos), REPLACEMENT_CHARACTER);  // overlong
    pos = 0;
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80", pos), REPLACEMENT_CHARACTER);  // surrogate
}

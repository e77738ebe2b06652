/*
 * Lays out styled text as glyph quads and hands them to a canvas batch. The constructor parses the
 * text, lets BreakLines measure and split it, then places each line from the top down; AppendTo
 * later turns the stored quads into vertices. The preferred-size functions run the same parse and
 * line breaking without placing anything. A layout keeps a raw font pointer and copied uvs, so the
 * font must outlive it and it must be rebuilt when the font's AtlasGeneration changes.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace Engine {

namespace {
struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces excluded
    float width = 0;
};

// The static pointer shares ownership of the default font, so the raw pointer returned stays valid
// until a later call picks another font.
const Font* ResolveFont(const TextSettings& s) {
    if (s.font) return s.font;
    static std::shared_ptr<Font> fallback;
    fallback = Font::Default();
    return fallback.get();
}

// At least one pixel, more for large text: size 14 gives 1 and size 48 gives 2.
float FakeBoldOffset(float size) { return std::max(1.0f, std::round(size / 24.0f)); }

// Pen movement from c to the next character. Synthetic bold adds the offset of its second copy,
// and kerning applies only within one weight because the pair must come from a single face.
float Advance(const Font& font, const StyledCharacter& c, const StyledCharacter* next, float size) {
    float a = font.GetGlyph(c.codepoint, size, c.bold).advance;
    if (c.bold && !font.HasRealBold()) a += FakeBoldOffset(size);
    if (next && next->bold == c.bold) a += font.Kerning(c.codepoint, next->codepoint, size, c.bold);
    return a;
}

// Breaks the characters into lines no wider than maxWidth (<= 0: only at line breaks).
void BreakLines(const Font& font, const std::vector<StyledCharacter>& chars, float size, float maxWidth,
                std::vector<Line>& lines, std::vector<float>& advances) {
    // Measures everything before breaking. Line feeds get 0 and are never looked up as glyphs.
    advances.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
        advances[i] = chars[i].codepoint == '\n'
                          ? 0
                          : Advance(font, chars[i], i + 1 < chars.size() ? &chars[i + 1] : nullptr, size);
    lines.clear();
    size_t start = 0;
    while (true) {
        float x = 0;
        size_t i = start, lastSpace = SIZE_MAX;
        bool hardBreak = false;
        for (; i < chars.size(); ++i) {
            const uint32_t cp = chars[i].codepoint;
            if (cp == '\n') {
                hardBreak = true;
                break;
            }
            // Spaces may run past the edge since they are trimmed later, and i > start puts at
            // least one character on each line, so a very narrow width can't stall the loop. With
            // advances of 10 and a maximum of 35, "aa bb" breaks at the first b (30 + 10 > 35) and
            // goes back to the space, giving "aa" and "bb".
            if (maxWidth > 0 && cp != ' ' && x + advances[i] > maxWidth && i > start) {
                break;
            }
            if (cp == ' ') lastSpace = i;
            x += advances[i];
        }
        size_t end = i, next = i;
        if (hardBreak) {
            // Skips the line feed itself, which belongs to no line.
            next = i + 1;
        } else if (i < chars.size()) {
            // Wrapped: prefer the last space; a word longer than the line breaks where it is.
            if (lastSpace != SIZE_MAX && lastSpace > start) {
                // The space at the break is dropped from both lines. A space at the very start of
                // the line doesn't qualify, as breaking there would leave an empty line.
                end = lastSpace;
                next = lastSpace + 1;
            }
        }
        // Trailing spaces are cut before the width is summed, so centred and right-aligned lines
        // go by their visible part.
        Line line{start, end, 0};
        while (line.end > line.begin && chars[line.end - 1].codepoint == ' ') --line.end;
        for (size_t k = line.begin; k < line.end; ++k) line.width += advances[k];
        lines.push_back(line);
        // Empty text also ends here, after adding one empty line, so it still has the height of a
        // line.
        if (i >= chars.size() && !hardBreak) break;
        start = next;
        if (start >= chars.size()) {
            // "a\n" therefore counts as two lines.
            if (hardBreak) lines.push_back({start, start, 0});  // the empty line after a final break
            break;
        }
    }
}
}  // namespace

TextLayout::TextLayout(std::string_view text, const TextSettings& settings, const Rect& rect) {
    const Font* font = ResolveFont(settings);
    // Without a font the layout stays empty, with zero counts and size, and AppendTo does nothing.
    if (!font) return;
    font_ = font;
    fontSizeUsed_ = settings.fontSize;
    std::vector<StyledCharacter> chars;
    RichText::Parse(text, settings.color, settings.bold, settings.richText, chars);
    characterCount_ = static_cast<int>(chars.size());
    const float size = settings.fontSize;
    std::vector<Line> lines;
    std::vector<float> advances;
    // Besides breaking lines, this rasterises each glyph the text needs. The atlas growth it
    // causes is over before the loop below copies any uv.
    BreakLines(*font, chars, size, settings.wrap ? rect.width : 0, lines, advances);
    lineCount_ = static_cast<int>(lines.size());

    const float lineHeight = font->LineHeight(size) * settings.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    size_ = {widest, total};

    float top = rect.YMax();
    // With YMax 100, height 100 and total 40, top is 70 and the text spans 70 down to 30. Text
    // taller than the rectangle overflows equally at both ends here, at the top when aligned to
    // the bottom, and at the bottom when aligned to the top.
    if (settings.vertical == VerticalAlignment::Middle) top = rect.YMax() - (rect.height - total) * 0.5f;
    if (settings.vertical == VerticalAlignment::Bottom) top = rect.YMin() + total;
    const float ascent = font->Ascent(size);
    // The limit counts spaces and line feeds too, because it is compared with indices into the
    // parsed characters.
    const int visible = settings.visibleCharacters < 0 ? characterCount_ : settings.visibleCharacters;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = rect.XMin();
        if (settings.horizontal == HorizontalAlignment::Center) x += (rect.width - line.width) * 0.5f;
        if (settings.horizontal == HorizontalAlignment::Right) x += rect.width - line.width;
        const float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (size_t k = line.begin; k < line.end; ++k) {
            const StyledCharacter& c = chars[k];
            const Glyph& g = font->GetGlyph(c.codepoint, size, c.bold);
            // Hidden characters still move the pen, so revealing text step by step doesn't shift
            // what already shows.
            if (static_cast<int>(k) < visible && g.width > 0) {
                PlacedGlyph p;
                // The quad is rounded to whole pixels but the pen isn't, so rounding errors don't
                // add up along the line. Subtracting the height turns the glyph's top edge into
                // the bottom edge Rect expects.
                p.rect =
                    Rect(std::round(x + g.offsetX), std::round(baseline + g.offsetY - g.height), g.width, g.height);
                p.uv = g.uv;
                p.color = Color32(c.color);
                p.characterIndex = static_cast<int>(k);
                p.fakeBold = c.bold && !font->HasRealBold();
                glyphs_.push_back(p);
            }
            x += advances[k];
        }
    }
}

// State is taken by value, so setting the texture leaves the caller's copy alone.
void TextLayout::AppendTo(CanvasBatch& batch, CanvasDrawState state) const {
    if (!font_ || glyphs_.empty()) return;
    state.texture = &font_->Atlas();
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(glyphs_.size() * 4);
    auto quad = [&](const Rect& r, const Rect& uv, Color32 c) {
        // Indices count from the quad's first vertex: the second quad starts at 4 and uses 4, 5, 6
        // and 4, 6, 7.
        const auto b = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{r.XMin(), r.YMin(), 0}, c, {uv.XMin(), uv.YMin()}});
        vertices.push_back({{r.XMin(), r.YMax(), 0}, c, {uv.XMin(), uv.YMax()}});
        vertices.push_back({{r.XMax(), r.YMax(), 0}, c, {uv.XMax(), uv.YMax()}});
        vertices.push_back({{r.XMax(), r.YMin(), 0}, c, {uv.XMax(), uv.YMin()}});
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    for (const PlacedGlyph& g : glyphs_) {
        quad(g.rect, g.uv, g.color);
        if (g.fakeBold) {
            Rect shifted = g.rect;
            // Must be the same offset that Advance added, or the second copy would run into the
            // next character.
            shifted.x += FakeBoldOffset(fontSizeUsed_);
            quad(shifted, g.uv, g.color);
        }
    }
    batch.Add(vertices, indices, state);
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
    const Font* font = ResolveFont(settings);
    if (!font) return 0;
    std::vector<StyledCharacter> chars;
    RichText::Parse(text, settings.color, settings.bold, settings.richText, chars);
    std::vector<Line> lines;
    std::vector<float> advances;
    // Width 0 turns wrapping off, but line feeds still split the text, so the result is the widest
    // of those lines.
    BreakLines(*font, chars, settings.fontSize, 0, lines, advances);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    return widest;
}

float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
    const Font* font = ResolveFont(settings);
    if (!font) return 0;
    std::vector<StyledCharacter> chars;
    RichText::Parse(text, settings.color, settings.bold, settings.richText, chars);
    std::vector<Line> lines;
    std::vector<float> advances;
    // Given the same text, settings and width, this finds as many lines as the constructor does.
    BreakLines(*font, chars, settings.fontSize, settings.wrap ? width : 0, lines, advances);
    return font->LineHeight(settings.fontSize) * settings.lineSpacing * static_cast<float>(lines.size());
}

}  // namespace Engine

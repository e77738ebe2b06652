#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/CanvasBatch.h"

namespace Engine {

class Font;

enum class HorizontalAlignment : uint8_t { Left, Center, Right };
enum class VerticalAlignment : uint8_t { Top, Middle, Bottom };

struct TextSettings {
    const Font* font = nullptr;  // null: Font::Default()
    float fontSize = 14;         // em size in pixels
    Color color = Color::White();
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;      // break lines at spaces to fit the rectangle's width
    bool richText = true;  // <color=...>, </color>, <b>, </b>
    bool bold = false;
    float lineSpacing = 1;       // multiple of the font's line height
    int visibleCharacters = -1;  // -1: all; else only the first n characters (tags excluded)
};

// One laid-out glyph in the layout's pixel space (y up, like the canvas).
struct PlacedGlyph {
    Rect rect;
    Rect uv;
    Color32 color;
    int characterIndex = 0;  // index among the visible characters (tags excluded)
    bool fakeBold = false;   // drawn twice, one pixel apart
};

// Text broken into lines and glyph quads inside a rectangle. UTF-8 input; invalid bytes show
// as U+FFFD. Lines that do not fit the height still draw (overflow), as nothing shrinks the text.
class TextLayout {
public:
    TextLayout() = default;
    TextLayout(std::string_view text, const TextSettings& settings, const Rect& rect);

    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
    int LineCount() const { return lineCount_; }
    // Characters of the text without its tags.
    int CharacterCount() const { return characterCount_; }
    // Size of the laid-out text (widest line, all lines).
    Vector2 Size() const { return size_; }

    // Appends the glyph quads (texture = the font atlas; other state as given).
    void AppendTo(CanvasBatch& batch, CanvasDrawState state) const;

    // Width of the text on one line (no wrapping) and height of its lines.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    // Height when wrapped in `width` (a width <= 0: no wrapping).
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);

private:
    std::vector<PlacedGlyph> glyphs_;
    const Font* font_ = nullptr;
    float fontSizeUsed_ = 0;
    int lineCount_ = 0;
    int characterCount_ = 0;
    Vector2 size_;
};

}  // namespace Engine

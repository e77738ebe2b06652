/*
 * Turns a string into glyph quads for the rectangle it is drawn in. CurrentLayout gathers the
 * settings and rectangle, compares them with the inputs of the cached layout and lays the text out
 * again when one differs. FillMesh asks for that layout first, then scales its glyphs from screen
 * pixels back to canvas units. The cache is mutable, so these const calls may rewrite it. The
 * layout and MainTexture both take their font from ResolvedFont.
 */
#include "engine/ui/TextField.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace Engine {

BRAKMOR_REFLECT(TextField) { TextField::DeclareFields(type); }

void TextField::DeclareFields(TypeBuilder<TextField>& type) {
    type.Field("Text", &TextField::Text);
    type.Field("Font", &TextField::font_);
    type.Field("FontSize", &TextField::FontSize);
    type.Field("HorizontalAlignment", &TextField::Horizontal);
    type.Field("VerticalAlignment", &TextField::Vertical);
    type.Field("Wrap", &TextField::Wrap);
    type.Field("RichText", &TextField::RichText);
    type.Field("Bold", &TextField::Bold);
    type.Field("LineSpacing", &TextField::LineSpacing);
    type.Field("VisibleCharacters", &TextField::VisibleCharacters);
}

Font* TextField::ResolvedFont() const {
    // Glyphs are added to the atlas on use; the font asset is shared, not changed in meaning.
    if (font_) return const_cast<Font*>(font_.get());
    // Looked up once: a missing font is reported once, not every frame.
    static const std::shared_ptr<Font> fallback = Font::Default();
    // The static shared pointer keeps the font alive after the raw pointer is returned. It can be
    // null, so the layout, the texture and the preferred sizes each test for that.
    return fallback.get();
}

TextSettings TextField::Settings() const {
    TextSettings s;
    s.font = ResolvedFont();
    s.fontSize = FontSize;
    s.color = GetColor();
    s.horizontal = Horizontal;
    s.vertical = Vertical;
    s.wrap = Wrap;
    s.richText = RichText;
    s.bold = Bold;
    s.lineSpacing = LineSpacing;
    s.visibleCharacters = VisibleCharacters;
    return s;
}

namespace {
// A setting added to TextSettings and Settings() must be compared here too, or changing it will
// keep showing the old layout. Fonts are compared by address.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.color == b.color && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.wrap == b.wrap && a.richText == b.richText && a.bold == b.bold &&
           a.lineSpacing == b.lineSpacing && a.visibleCharacters == b.visibleCharacters;
}
}  // namespace

const TextLayout& TextField::CurrentLayout() const {
    const TextSettings settings = Settings();
    const Rect rect = DrawRect();
    // Glyphs are rasterised at the size they appear on screen, then drawn back at canvas scale.
    const Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->EffectiveScaleFactor() : 1;
    // Written as !(scale > 0) so that NaN is caught along with zero and negative values; FillMesh
    // divides by this number.
    if (!(scale > 0)) scale = 1;
    if (!cache_.valid || cache_.text != Text || !SameSettings(cache_.settings, settings) || cache_.rect != rect ||
        cache_.pixelScale != scale) {
        cache_.valid = true;
        cache_.text = Text;
        // The unscaled values are stored, because the next call compares those.
        cache_.settings = settings;
        cache_.rect = rect;
        cache_.pixelScale = scale;
        if (!settings.font) {
            cache_.layout = TextLayout();
        } else {
            TextSettings scaled = settings;
            // At scale 2, size 14 in a 100 by 20 rectangle becomes size 28 in 200 by 40, so the
            // text keeps its proportions.
            scaled.fontSize = settings.fontSize * scale;
            const Rect pixelRect(rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale);
            cache_.layout = TextLayout(Text, scaled, pixelRect);
        }
    }
    return cache_.layout;
}

const Texture* TextField::MainTexture() const {
    const Font* font = ResolvedFont();
    return font ? &font->Atlas() : nullptr;
}

void TextField::FillMesh(UiMesh& mesh) const {
    // Must run before pixelScale is read, as it may rebuild the cache at another scale.
    const TextLayout& layout = CurrentLayout();
    const float inv = 1 / cache_.pixelScale;
    for (const PlacedGlyph& g : layout.Glyphs()) {
        const Rect r(g.rect.x * inv, g.rect.y * inv, g.rect.width * inv, g.rect.height * inv);
        mesh.AddQuad(r, g.color, g.uv);
        // Fake bold is a second copy one screen pixel to the right: at scale 2, inv is 0.5 canvas
        // units.
        if (g.fakeBold) mesh.AddQuad(Rect(r.x + inv, r.y, r.width, r.height), g.color, g.uv);
    }
}

float TextField::PreferredWidth() const {
    const TextSettings s = Settings();
    return s.font ? TextLayout::PreferredWidth(Text, s) : 0;
}

float TextField::PreferredHeight() const {
    const TextSettings s = Settings();
    // Wrapped text gets taller as its rectangle gets narrower, so the current width is passed; 0
    // is passed when Wrap is off.
    return s.font ? TextLayout::PreferredHeight(Text, s, Wrap ? DrawRect().width : 0) : 0;
}

}  // namespace Engine

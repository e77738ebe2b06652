#pragma once
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Text drawn into the LayoutRect by the text module. The graphic's colour is the text's base
// colour (rich-text tags override it per run). The text is never resized to fit: lines that
// do not fit overflow the rectangle.
class TextField : public Graphic {
    BRAKMOR_REFLECTED(TextField, Graphic)
public:
    TextField() { RaycastTarget = false; }

    std::string Text;
    float FontSize = 14;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    bool Wrap = true;
    bool RichText = true;
    bool Bold = false;
    float LineSpacing = 1;
    // -1 shows every character; n shows the first n (tags not counted).
    int VisibleCharacters = -1;

    // Null uses the default UI font.
    const std::shared_ptr<const Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

    const Texture* MainTexture() const override;
    void FillMesh(UiMesh& mesh) const override;

    // The current layout (laid out again when the text, settings or rectangle changed).
    const TextLayout& CurrentLayout() const;
    // Characters without rich-text tags.
    int CharacterCount() const { return CurrentLayout().CharacterCount(); }
    float PreferredWidth() const;
    float PreferredHeight() const;

    static void DeclareFields(TypeBuilder<TextField>& type);

private:
    TextSettings Settings() const;
    Font* ResolvedFont() const;

    std::shared_ptr<const Font> font_;
    // Cache of the last layout and what it was made from.
    struct Cache {
        bool valid = false;
        std::string text;
        TextSettings settings;
        Rect rect;
        float pixelScale = 1;
        TextLayout layout;
    };
    mutable Cache cache_;
};

}  // namespace Engine

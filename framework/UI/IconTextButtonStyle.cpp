/*
 * Derives a whole button look from one text and one colour string, and lists the style's fields
 * for reflection.
 */
#include "framework/UI/IconTextButtonStyle.h"

#include "framework/Helpers/Extensions/ColorExtensions.h"

namespace KorVane::UI {

BRAKMOR_REFLECT(IconTextButtonStyle) {
    type.Field("Icon", &IconTextButtonStyle::Icon)
        .Field("IconColor", &IconTextButtonStyle::IconColor)
        .Field("Text", &IconTextButtonStyle::Text)
        .Field("TextColor", &IconTextButtonStyle::TextColor)
        .Field("NormalColor", &IconTextButtonStyle::NormalColor)
        .Field("PressedColor", &IconTextButtonStyle::PressedColor)
        .Field("DisabledColor", &IconTextButtonStyle::DisabledColor);
}

// Icon stays null here, so visibility rests on the text alone: an empty text makes IconTextButton
// hide itself.
IconTextButtonStyle::IconTextButtonStyle(std::string_view text, std::string_view htmlColor) : Text(text) {
    const Engine::Color color = ColorExtensions::ToColor(htmlColor);
    IconColor = TextColor = ColorExtensions::Darker(color, 0.9f);
    NormalColor = color;
    PressedColor = ColorExtensions::Darker(color, 0.4f);
    // Lightening comes first, so the grey is taken from the lightened colour and not from the
    // original.
    DisabledColor = ColorExtensions::Grayscale(ColorExtensions::Lighter(color, 0.4f), 1);
}

}  // namespace KorVane::UI

#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace KorVane::UI {

// The look of an IconTextButton: its icon and text with their colours, and the button's
// colours by state.
struct IconTextButtonStyle {
    BRAKMOR_RECORD(IconTextButtonStyle)

public:
    std::shared_ptr<const Engine::Sprite> Icon;
    Engine::Color IconColor;
    std::string Text;
    Engine::Color TextColor;
    Engine::Color NormalColor;
    Engine::Color PressedColor;
    Engine::Color DisabledColor;

    IconTextButtonStyle() = default;
    // No icon; icon and text in Darker(colour, 0.9), pressed Darker(colour, 0.4), disabled
    // Grayscale(Lighter(colour, 0.4), 1). An unreadable colour counts as (0, 0, 0, 0).
    IconTextButtonStyle(std::string_view text, std::string_view htmlColor);

    // An icon is set or the text is not empty.
    bool IsVisible() const { return Icon != nullptr || !Text.empty(); }
};

}  // namespace KorVane::UI

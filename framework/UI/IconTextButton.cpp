/*
 * Treats a button, its icon and its text as one styled control. OnCreate finds the three parts and
 * copies their look into style_; SetStyle replaces that copy and ApplyStyle writes it to the
 * parts. SetIcon and SetText change only the parts, so a later ApplyStyle brings back the style's
 * own icon and text. Each part may be missing and is then skipped.
 */
#include "framework/UI/IconTextButton.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/Extensions/ColorExtensions.h"

namespace KorVane::UI {

BRAKMOR_REFLECT(IconTextButton) {}

void IconTextButton::LookUp() {
    if (looked_) return;
    // Set before searching, so the search runs once even when a part is not found; children added
    // later are not picked up.
    looked_ = true;
    button_ = Owner().GetComponent<Engine::Button>();
    std::vector<Engine::Image*> images;
    Owner().GetComponentsInChildren(images, true);
    for (Engine::Image* image : images)
        if (&image->Owner() != &Owner()) {
            icon_ = image;
            break;
        }
    text_ = Owner().GetComponentInChildren<Engine::TextField>(true);
}

Engine::Button* IconTextButton::Button() {
    LookUp();
    return button_.Get();
}

Engine::Image* IconTextButton::Icon() {
    LookUp();
    return icon_.Get();
}

Engine::TextField* IconTextButton::Text() {
    LookUp();
    return text_.Get();
}

void IconTextButton::OnCreate() {
    LookUp();
    CopyStyleFromTemplate();
}

void IconTextButton::CopyStyleFromTemplate() {
    // A style set before OnCreate runs must not be overwritten by the template's look.
    if (styleSet_) return;
    if (Engine::Image* icon = Icon()) {
        // A hidden icon is recorded as none, and a hidden text below as empty, so the style
        // describes what is visible.
        style_.Icon = icon->Owner().ActiveSelf() ? icon->GetSprite() : nullptr;
        style_.IconColor = icon->GetColor();
    }
    if (Engine::TextField* text = Text()) {
        style_.Text = text->Owner().ActiveSelf() ? text->Text : std::string();
        style_.TextColor = text->GetColor();
    }
    if (Engine::Button* button = Button()) {
        style_.NormalColor = button->Colors.normal;
        style_.PressedColor = button->Colors.pressed;
        style_.DisabledColor = button->Colors.disabled;
    }
}

void IconTextButton::SetStyle(const IconTextButtonStyle& style) {
    style_ = style;
    styleSet_ = true;
    ApplyStyle();
}

void IconTextButton::ApplyStyle() {
    if (!styleSet_) return;
    // With neither icon nor text the object is switched off and the parts keep their old look. The
    // next visible style switches it on again.
    if (!style_.IsVisible()) {
        Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    if (Engine::Image* icon = Icon()) {
        icon->Owner().SetActive(style_.Icon != nullptr);
        if (style_.Icon) {
            icon->SetSprite(style_.Icon);
            icon->SetColor(style_.IconColor);
        }
    }
    if (Engine::TextField* text = Text()) {
        text->Owner().SetActive(!style_.Text.empty());
        if (!style_.Text.empty()) {
            text->Text = style_.Text;
            text->SetColor(style_.TextColor);
        }
    }
    if (Engine::Button* button = Button()) {
        button->Colors.normal = style_.NormalColor;
        button->Colors.pressed = style_.PressedColor;
        // The style has no selected colour, so a selected button looks like a normal one.
        button->Colors.selected = style_.NormalColor;
        button->Colors.disabled = style_.DisabledColor;
        // The control re-tints only when its state changes; show the new colours now.
        if (Engine::Graphic* g = button->TargetGraphic.Get()) g->SetTint(button->StateColor(button->CurrentState()));
    }
}

void IconTextButton::SetIcon(std::shared_ptr<const Engine::Sprite> sprite) {
    Engine::Image* icon = Icon();
    if (!icon) return;
    icon->Owner().SetActive(sprite != nullptr);
    if (sprite) icon->SetSprite(std::move(sprite));
}

void IconTextButton::SetText(std::string_view text) {
    Engine::TextField* field = Text();
    if (!field) return;
    field->Owner().SetActive(!text.empty());
    if (!text.empty()) field->Text = std::string(text);
}

// The shading starts from style_, not from the colours on screen, so repeated calls do not darken
// or fade the parts further and true restores them exactly. Call it after SetStyle, because
// ApplyStyle writes the unshaded colours.
void IconTextButton::SetInteractable(bool interactable) {
    if (Engine::Button* button = Button()) button->SetInteractable(interactable);
    auto shade = [interactable](Engine::Color c) {
        return interactable ? c : ColorExtensions::MultiplyAlpha(ColorExtensions::Grayscale(c, 1), 0.5f);
    };
    if (Engine::Image* icon = Icon()) icon->SetColor(shade(style_.IconColor));
    if (Engine::TextField* text = Text()) text->SetColor(shade(style_.TextColor));
}

}  // namespace KorVane::UI

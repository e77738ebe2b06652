#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "framework/UI/IconTextButtonStyle.h"

namespace Engine {
class Button;
class Image;
class TextField;
}  // namespace Engine

namespace KorVane::UI {

// A button with an icon (the first image below it, inactive ones included, not its own) and a
// text (the first text on it or below it), styled as a whole by an IconTextButtonStyle.
class IconTextButton : public Engine::Component {
    BRAKMOR_REFLECTED(IconTextButton, Engine::Component)

public:
    // Looked up on first use.
    Engine::Button* Button();
    Engine::Image* Icon();
    Engine::TextField* Text();

    const IconTextButtonStyle& Style() const { return style_; }
    bool StyleSet() const { return styleSet_; }

    void OnCreate() override;
    // While no style was set: the style takes the template's look (it stays unset).
    virtual void CopyStyleFromTemplate();
    virtual void SetStyle(const IconTextButtonStyle& style);
    // Only once a style was set. An invisible style hides the whole button.
    virtual void ApplyStyle();
    // None hides the icon.
    virtual void SetIcon(std::shared_ptr<const Engine::Sprite> sprite);
    // Empty hides the text.
    virtual void SetText(std::string_view text);
    // Not interactable: icon and text greyed and half transparent.
    virtual void SetInteractable(bool interactable);

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::TextField> text_;
    bool looked_ = false;
    IconTextButtonStyle style_;
    bool styleSet_ = false;

    void LookUp();
};

}  // namespace KorVane::UI

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"

namespace Engine {
class Template;
}

namespace KorVane::Combat::Weapons {

class Weapon;

// A weapon button (in play and in the armory): the weapon's icon, name and heat, one selection
// for the whole application, and a slide in from below and out again.
class WeaponSelectButton : public Engine::Component {
    BRAKMOR_REFLECTED(WeaponSelectButton, Engine::Component)

public:
    static constexpr float BUTTON_ANIMATION_DURATION = 1.0f;
    static constexpr float HIDDEN_MARGIN = 10;
    static constexpr Engine::Color COLD_OVERLAY_COLOR{0.5f, 0.5f, 0.5f, 1};

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Image> CooldownMask;
    Engine::Ref<Engine::Image> CooldownOverlay;
    Engine::Ref<Combat::Weapons::Weapon> Weapon;
    Engine::Color WeaponHotColor{1, 0.25f, 0.1f, 1};
    bool IsSelected = false;

    Engine::Event<Combat::Weapons::Weapon*> OnSelected;
    Engine::Event<Combat::Weapons::Weapon*> OnUnselected;

    // The selected button of the application; none once it is destroyed.
    static WeaponSelectButton* SelectedButton() { return selectedButton_.Get(); }
    // The overlay at a heat fill: grey when cold, the hot colour at full heat or overheated.
    static Engine::Color OverlayColor(float fill, bool overheated, Engine::Color hotColor);

    virtual void ButtonClicked() { Selected(); }
    virtual void Selected();
    virtual void Unselect();
    virtual void UpdateView();
    virtual void SetWeapon(Combat::Weapons::Weapon* weapon);
    // The armory's buttons show the weapon a template builds (its name and icon, no heat).
    // A weapon set later takes its place.
    virtual void SetWeaponTemplate(const Engine::Template* weaponTemplate);
    const Engine::Template* WeaponTemplate() const { return weaponTemplate_; }
    virtual void Show() { Show(BUTTON_ANIMATION_DURATION, 0, false); }
    virtual void Show(float animationDuration, float delay = 0, bool resetPosition = true);
    virtual void Hide() { Hide(BUTTON_ANIMATION_DURATION, 0); }
    virtual void Hide(float animationDuration, float delay);

    void OnCreate() override;
    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

private:
    void UpdateHeat();
    void SetNormalColor(Engine::Color color);
    void SetIcon(Engine::AssetRef<Engine::Sprite> sprite);
    void MoveTo(float y, float duration, float delay, Engine::Ease ease, bool interactableAtEnd);

    static inline Engine::Ref<WeaponSelectButton> selectedButton_;

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::TextField> text_;
    Engine::Ref<Engine::LayoutRect> rect_;
    Engine::Color defaultButtonColor_ = Engine::Color::White();
    Engine::Color selectedButtonColor_ = Engine::Color::White();
    float defaultPositionY_ = 0;
    float hiddenPositionY_ = 0;
    Engine::Subscription clickSubscription_;
    const Engine::Template* weaponTemplate_ = nullptr;
};

}  // namespace KorVane::Combat::Weapons

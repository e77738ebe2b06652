#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "framework/UI/TwoWayStepperGauge.h"
#include "framework/Wallet/PriceTagView.h"

namespace Engine {
class SceneObject;
}

namespace KorVane::Combat::Weapons {

class WeaponAttributes;
struct WeaponAttributeModifier;

// One attribute row of the armory: unlocked with currency, then stepped up or down with the
// weapon's upgrade points on a two-way gauge.
class WeaponAttributeModifierView : public Engine::Component {
    BRAKMOR_REFLECTED(WeaponAttributeModifierView, Engine::Component)

public:
    static constexpr int UPGRADE_POINTS_PER_UNLOCK = 2;

    Engine::Ref<Engine::TextField> AttributeNameText;
    Engine::Ref<Engine::SceneObject> UnlockedView;
    Engine::Ref<Engine::Button> PlusButton;
    Engine::Ref<Engine::Button> MinusButton;
    Engine::Ref<UI::TwoWayStepperGauge> Gauge;
    Engine::Ref<Engine::SceneObject> LockedView;
    Engine::Ref<Engine::Button> UnlockButton;
    Engine::Ref<Engine::TextField> UnlockText;
    Engine::Ref<Wallet::PriceTagView> PriceTagView;

    Engine::Event<> OnUnlocked;
    Engine::Event<WeaponAttributes&> OnUpgraded;
    Engine::Event<WeaponAttributes&> OnDowngraded;

    // Both live as long as the row (the attributes asset outlives every screen).
    void Initialize(WeaponAttributes& attributes, WeaponAttributeModifier& modifier);
    void UpdateView();
    void IncreaseStep();
    void DecreaseStep();
    void Unlock();
    void CheckButtonsInteractable();
    void UpdateInteractableAfterCurrencyAmountChanged();

    void OnCreate() override;
    void OnDestroy() override;

private:
    WeaponAttributes* attributes_ = nullptr;
    WeaponAttributeModifier* modifier_ = nullptr;
    Engine::Subscription plus_, minus_, unlock_;
};

}  // namespace KorVane::Combat::Weapons

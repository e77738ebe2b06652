#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "framework/UI/TwoWayStepperGauge.h"
#include "framework/Wallet/PriceTagView.h"

namespace KorVane::Combat::Weapons {

class WeaponAttributes;
struct WeaponAttributeModifier;

// One attribute row of the armory: locked, it offers the unlock for its price; unlocked, it
// steps the attribute up or down on a two-way gauge, paid with the weapon's upgrade points.
class WeaponAttributeModifierView : public Engine::Component {
    BRAKMOR_REFLECTED(WeaponAttributeModifierView, Engine::Component)

public:
    // Upgrade points an unlock earns the weapon.
    static constexpr int UNLOCK_UPGRADE_POINTS = 2;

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

    // The modifier is one of the attributes' own; both are assets that outlive the row.
    void Initialize(WeaponAttributes& attributes, WeaponAttributeModifier& modifier);
    void UpdateView();
    void IncreaseStep();
    void DecreaseStep();
    void Unlock();
    void CheckButtonsInteractable();
    void UpdateInteractableAfterCurrencyAmountChanged();

    WeaponAttributes* Attributes() const { return weaponAttributes_; }
    WeaponAttributeModifier* Modifier() const { return weaponAttributeModifier_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    WeaponAttributes* weaponAttributes_ = nullptr;
    WeaponAttributeModifier* weaponAttributeModifier_ = nullptr;
    Engine::Subscription plusClick_;
    Engine::Subscription minusClick_;
    Engine::Subscription unlockClick_;
};

}  // namespace KorVane::Combat::Weapons

#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Menus/BasicMenu.h"
#include "framework/UI/NumberView.h"
#include "framework/UI/StepperGauge.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Brakmor {

// The armory: picks the weapon of each in-game slot, shows its attributes as rows that unlock
// with coins and take the weapon's upgrade points, and two gauges of earned points against
// the capacity of the unlocked attributes. The weapons are the player's records.
class WeaponsMenu : public KorVane::Menus::BasicMenu<WeaponsMenu> {
    BRAKMOR_REFLECTED(WeaponsMenu, KorVane::Menus::BasicMenuBase)

public:
    static constexpr float ANIMATION_DURATION = 0.5f;
    static constexpr float GAUGE_STEP_SIZE = 30;
    static constexpr float DELAY_BETWEEN_BUTTONS = 0.15f;

    Engine::Ref<Engine::LayoutRect> ScoreWalletView;
    Engine::Ref<Engine::CanvasGroup> WeaponSelectView;
    // The two slot buttons (not the in-game ones): each shows its slot's weapon.
    std::vector<Engine::Ref<KorVane::Combat::Weapons::WeaponSelectButton>> WeaponButtons;
    std::vector<Engine::Ref<KorVane::UI::NumberView>> WeaponUpgradeNumberViews;
    Engine::Ref<Engine::Button> PrevWeaponButton;
    Engine::Ref<Engine::Button> NextWeaponButton;
    Engine::Ref<Engine::TextField> WeaponNameText;
    Engine::Ref<Engine::TextField> WeaponUnlocksAtLevelText;
    Engine::Ref<Engine::LayoutRect> WeaponAttributesContent;
    Engine::TemplateRef WeaponAttributeViewTemplate;
    Engine::Ref<KorVane::UI::StepperGauge> AvailableUpgradePointsGauge;
    Engine::Ref<KorVane::UI::StepperGauge> TotalAvailableUpgradePointsGauge;
    Engine::Ref<Engine::SceneObject> Weapon3DRenderer;
    Engine::Ref<Engine::SceneObject> Weapon3DView;
    Engine::Ref<Engine::SceneObject> WeaponLockedView;
    Engine::Ref<Engine::SceneObject> Weapon3DModelHolder;

    void WeaponSelectButtonClicked(int slot);
    void PrevWeapon();
    void NextWeapon();

    void Show() override;
    void AnimateWindowOpening() override;
    void AnimateWindowClosing() override;
    void OnCreate() override;
    void OnDestroy() override;

    int CurrentSlot() const { return slot_; }
    int ShownWeapon() const { return weapon_; }
    bool ShownWeaponUnlocked() const { return unlocked_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

private:
    void ChangeWeapon(int index);
    void UpdateView();
    void UpdateSlotButtons();
    void UpdateSlotBadges();
    void UpdateTotalAvailableUpgradePointsGauge();
    void UpdateAvailableUpgradePointsGauge();
    void AttributeUpgradedOrDowngraded();
    void AttributeUnlockedCallback();
    void ClearRows();

    int slot_ = 0;
    int weapon_ = 0;
    bool unlocked_ = false;
    std::vector<Engine::Ref<Engine::SceneObject>> rows_;
    std::vector<int> slotPoints_;
    std::vector<Engine::Subscription> clicks_;
};

}  // namespace Brakmor

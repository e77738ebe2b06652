#pragma once
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"
#include "framework/UI/NumberView.h"

namespace Brakmor {

// The main-menu panel of the first scene: the level to play, resume, and the upgrade-points badge.
class MainMenu : public KorVane::Helpers::SingletonOnlyManualCreationAllowed<MainMenu> {
    BRAKMOR_REFLECTED(MainMenu, Engine::Component)

public:
    Engine::Ref<Engine::TextField> LevelNumberText;
    Engine::Ref<KorVane::UI::NumberView> WeaponUpgradesNumberView;

    int ExecutionOrder() const override { return -10; }

    void UpdateTotalAvailableWeaponUpgradePoints();
    void ResumeCurrentLevel();
    int GetTotalAvailableWeaponUpgradePoints() const { return upgradePoints_; }
    void UpdateUI();

    void OnStart() override;
    void OnEnable() override;

private:
    int upgradePoints_ = 0;
};

}  // namespace Brakmor

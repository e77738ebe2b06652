/*
 * Fills the level label and the upgrade badge from the game's state. UpdateUI runs on enable and
 * again on start, and it refreshes the cached points that the badge reads through its function.
 */
#include "game/Gameplay/UI/MainMenu.h"

#include "framework/Gameplay/GameManager.h"
#include "game/Gameplay/UI/GameScreens.h"

namespace Brakmor {

using KorVane::Gameplay::GameManager;

BRAKMOR_REFLECT(MainMenu) {
    type.Field("LevelNumberText", &MainMenu::LevelNumberText)
        .Field("WeaponUpgradesNumberView", &MainMenu::WeaponUpgradesNumberView);
    type.Method("ResumeCurrentLevel", &MainMenu::ResumeCurrentLevel);
}

void MainMenu::OnStart() {
    if (KorVane::UI::NumberView* badge = WeaponUpgradesNumberView.Get())
        badge->Initialize([this] { return GetTotalAvailableWeaponUpgradePoints(); });
    UpdateUI();
}

void MainMenu::OnEnable() { UpdateUI(); }

void MainMenu::UpdateUI() {
    if (Engine::TextField* text = LevelNumberText.Get()) {
        // Without a manager the label falls back to level 1.
        const GameManager* manager = GameManager::Find();
        text->Text = GameScreens::LevelLabel(manager ? manager->LevelNumber() : 1);
    }
    UpdateTotalAvailableWeaponUpgradePoints();
}

// Updates the cached number; call it after points change, or the badge keeps reading the old one.
void MainMenu::UpdateTotalAvailableWeaponUpgradePoints() {
    upgradePoints_ = GameScreens::TotalAvailableWeaponUpgradePoints();
}

void MainMenu::ResumeCurrentLevel() {
    if (GameManager* manager = GameManager::Instance()) manager->ResumeCurrentLevel();
}

}  // namespace Brakmor

/*
 * Stateless helpers that look up the current managers on each call and fall back when one is
 * absent: to null, false, zero, level 1 or doing nothing. LevelLostMenu builds its opening, retry
 * and revive on them.
 */
#include "game/Gameplay/UI/GameScreens.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/Utils.h"
#include "framework/Menus/IMenuController.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/UI/IPlayerRecords.h"

namespace Brakmor::GameScreens {

using KorVane::Gameplay::GameManager;

bool AdsCanBeOffered(const KorVane::Ads::AdsManager* ads) {
    if (!ads || !ads->AdsAllowed() || !KorVane::Helpers::Utils::InternetConnectionEstablished()) return false;
    // Without a game manager there are no settings to say that ads were removed, so they count as
    // not removed.
    const GameManager* manager = GameManager::Find();
    return !(manager && manager->GameSettings().AdsRemoved());
}

int TotalAvailableWeaponUpgradePoints() {
    const IPlayerRecords* records = IPlayerRecords::Current();
    return records ? records->GetTotalAvailableWeaponUpgradePoints() : 0;
}

// A missing manager, a missing controller and a refused opening all end in the same warning and
// false. In the first two cases onHide is dropped without being run.
bool OpenArmory(std::function<void()> onHide) {
    GameManager* manager = GameManager::Instance();
    KorVane::Menus::IMenuController* menus = manager ? manager->MenuController() : nullptr;
    if (menus && menus->OpenMenu(WEAPONS_MENU, nullptr, std::move(onHide))) return true;
    Engine::Log::Warning(std::string("menu '") + WEAPONS_MENU + "' did not open");
    return false;
}

bool StartLevel(int levelNumber) {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        Engine::Log::Error("no game manager to start level " + std::to_string(levelNumber));
        return false;
    }
    return manager->StartLevel(levelNumber);
}

std::string LevelLabel(int levelNumber) { return "Level <color=\"white\">" + std::to_string(levelNumber) + "</color>"; }

GameplayManager* Director() { return GameplayManager::Instance(); }

// A director that has no player also leads to the tag search, and a tagged object without a Player
// component gives null.
Player* FindPlayer() {
    GameplayManager* director = Director();
    if (Player* player = director ? director->GetPlayer() : nullptr) return player;
    Engine::SceneObject* object = Engine::World::Current().FindObjectWithTag("Player");
    return object ? object->GetComponent<Player>() : nullptr;
}

int DirectorLevel() {
    const GameplayManager* director = Director();
    return director ? director->LevelNumber() : 1;
}

// This only appends steps; nothing hides until the sequence plays. With three buttons they hide at
// 0, 0.15 and 0.3 seconds, and the step appended next starts at 0.45.
void AppendHideWeaponButtons(Engine::Sequence& sequence) {
    const GameplayManager* director = Director();
    if (!director) return;
    for (const auto& button : director->WeaponSelectButtons) {
        // The callback holds its own weak reference, so a button destroyed before its turn is
        // skipped, though its wait remains.
        const Engine::Ref<KorVane::Combat::Weapons::WeaponSelectButton> ref = button;
        sequence.AppendCallback([ref] {
            if (auto* b = ref.Get()) b->Hide();
        });
        sequence.AppendInterval(WEAPON_BUTTON_HIDE_INTERVAL);
    }
}

void ShowWeaponButtons() {
    const GameplayManager* director = Director();
    if (!director) return;
    for (const auto& button : director->WeaponSelectButtons)
        if (auto* b = button.Get()) b->Show();
}

}  // namespace Brakmor::GameScreens

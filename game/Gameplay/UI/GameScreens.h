#pragma once
#include <functional>
#include <string>

namespace Engine {
class Sequence;
}
namespace KorVane::Ads {
class AdsManager;
}

namespace Brakmor {

class GameplayManager;
class Player;

// What the game's screens share: the ads gate, the points badge, the armory and the level label.
namespace GameScreens {

inline constexpr const char* WEAPONS_MENU = "WeaponsMenu";

// An ad may be offered: online, a scene ads manager that allows ads, and ads not removed.
bool AdsCanBeOffered(const KorVane::Ads::AdsManager* ads);
// The player's available weapon upgrade points (0 without the player's records).
int TotalAvailableWeaponUpgradePoints();
// Opens the armory without a parent; onHide runs when it starts to close. False when it did not open.
bool OpenArmory(std::function<void()> onHide);
// A fresh load of the level through the game manager; false without one.
bool StartLevel(int levelNumber);
// "Level <color="white">N</color>".
std::string LevelLabel(int levelNumber);
// Null when no director is in play.
GameplayManager* Director();
// The director's player, else the scene's object tagged "Player"; null without one.
Player* FindPlayer();
// The director's level number, or 1 without a director.
int DirectorLevel();
// The director's weapon buttons slide out one after another: each one's Hide, then a wait.
inline constexpr float WEAPON_BUTTON_HIDE_INTERVAL = 0.15f;
void AppendHideWeaponButtons(Engine::Sequence& sequence);
// They slide back in (play goes on).
void ShowWeaponButtons();

}  // namespace GameScreens

}  // namespace Brakmor

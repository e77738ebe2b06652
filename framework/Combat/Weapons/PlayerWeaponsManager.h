#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Combat/Weapons/PlayerWeaponUpgradeRewards.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"

namespace Engine {
class SceneNode;
class Template;
}  // namespace Engine

namespace KorVane::Combat::Weapons {

class Weapon;
class WeaponSelectButton;

// The player's weapons: their templates and upgrade assets (parallel lists), which weapon each
// of the in-game buttons carries, the level's weapon instances built with their upgrades, and
// "playerWeapons.dat". Placed in a scene, never made by code.
class PlayerWeaponsManager : public Helpers::SingletonOnlyManualCreationAllowed<PlayerWeaponsManager>,
                             public Helpers::DataPersistence::IDataPersistence {
    BRAKMOR_REFLECTED(PlayerWeaponsManager, Engine::Component)

public:
    static constexpr const char* PERSISTENT_DATA_FILE_NAME = "playerWeapons.dat";
    static constexpr int MAX_NUMBER_OF_INGAME_WEAPONS = 2;

    std::vector<Engine::TemplateRef> PlayerWeaponTemplates;
    std::vector<Engine::AssetRef<WeaponAttributes>> PlayerWeaponAttributes;

    int WeaponsCount() const { return static_cast<int>(PlayerWeaponTemplates.size()); }
    // -1 for a button index outside the in-game buttons.
    std::int32_t GetSelectedWeaponIndex(int buttonIndex) const;
    // Ignored for a button or weapon index out of range.
    void SelectWeapon(int buttonIndex, std::int32_t weaponIndex);
    const Engine::Template* GetSelectedTemplate(int buttonIndex) const;
    // The asset holds the player's state, so it is handed out for change.
    WeaponAttributes* GetSelectedAttributes(int buttonIndex) const;
    WeaponAttributes* GetAttributes(int weaponIndex) const;
    // Null (logged) when the selected template is missing or has no Weapon.
    Weapon* InstantiateSelectedWeaponAndApplyModifications(int buttonIndex, Engine::SceneNode* parent) const;
    // Button i shows the template selected for in-game button i (none past the in-game buttons).
    void InitializeWeaponSelectButtons(std::span<const Engine::Ref<WeaponSelectButton>> buttons) const;
    const Engine::Template* GetUnlockedWeaponTemplate(std::int32_t levelNum) const;
    std::int32_t GetTotalAvailableWeaponUpgradePoints() const;
    void Reset();
    bool Save() const;

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void SelectFirstWeapons();
    // Selections that index no template (a file from a build with more weapons) fall back.
    void KeepSelectionInRange();

    std::array<std::int32_t, MAX_NUMBER_OF_INGAME_WEAPONS> selectedWeapons_{0, 1};
    // Handed to the level rewards while this is the registered manager.
    PlayerWeaponUpgradeRewards upgradeRewards_{*this};
};

}  // namespace KorVane::Combat::Weapons

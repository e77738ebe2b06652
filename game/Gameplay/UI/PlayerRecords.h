#pragma once
#include "game/Gameplay/UI/IPlayerRecords.h"

namespace KorVane::Combat::Weapons {
class PlayerWeaponsManager;
class WeaponAttributes;
}  // namespace KorVane::Combat::Weapons

namespace Brakmor {

// The player's records as the scenes keep them: the weapons, their selection and upgrades in
// the PlayerWeaponsManager ("playerWeapons.dat"), the lifetime kills in PlayerStats. Without a
// weapons manager in the loaded scenes there are no weapons.
class PlayerRecords final : public IPlayerRecords {
public:
    int GetTotalAvailableWeaponUpgradePoints() const override;
    KillTable LifetimeKills() const override;

    int WeaponsCount() const override;
    std::string WeaponName(int weapon) const override;
    bool IsWeaponUnlocked(int weapon) const override;
    int WeaponUnlockLevel(int weapon) const override;
    int GetAvailableUpgradePoints(int weapon) const override;
    int GetTotalAvaliableUpgradeSlots(int weapon, bool onlyUnlocked, bool onlyUpgradeable) const override;
    int AttributesCount(int weapon) const override;

    int GetSelectedWeaponIndex(int slot) const override;
    void SelectWeapon(int slot, int weapon) override;
    void InitializeWeaponSelectButtons(const SlotButtons& buttons) override;

    void InstantiatePreview(int slot, Engine::SceneNode& parent) override;
    void InitializeAttributeRow(Engine::SceneObject& row, int weapon, int attribute,
                                std::function<void(RowChange)> onChanged) override;
    void RefreshAttributeRow(Engine::SceneObject& row, bool afterCurrencyChange) override;

private:
    static KorVane::Combat::Weapons::PlayerWeaponsManager* Manager();
    static KorVane::Combat::Weapons::WeaponAttributes* Attributes(int weapon);
};

}  // namespace Brakmor

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class SceneNode;
class SceneObject;
}  // namespace Engine
namespace KorVane::Combat::Weapons {
class WeaponSelectButton;
}

namespace Brakmor {

// Kills by team (enemy, neutral, ally) and kind (human, vehicle, structure).
using KillTable = std::array<std::array<std::int32_t, 3>, 3>;

// What the game's screens read and change of the player's lasting records: the weapons with
// their selection and upgrade points, and the lifetime kills. PlayerRecords serves them from
// the scenes' managers unless another implementation is registered (tests).
class IPlayerRecords {
public:
    virtual ~IPlayerRecords() = default;

    // Sum of the available upgrade points over all weapons.
    virtual int GetTotalAvailableWeaponUpgradePoints() const = 0;
    virtual KillTable LifetimeKills() const = 0;

    // The weapons in index order.
    virtual int WeaponsCount() const = 0;
    virtual std::string WeaponName(int weapon) const = 0;
    virtual bool IsWeaponUnlocked(int weapon) const = 0;
    virtual int WeaponUnlockLevel(int weapon) const = 0;
    virtual int GetAvailableUpgradePoints(int weapon) const = 0;
    virtual int GetTotalAvaliableUpgradeSlots(int weapon, bool onlyUnlocked, bool onlyUpgradeable) const = 0;
    virtual int AttributesCount(int weapon) const = 0;

    // The weapon of each in-game slot; the selection is stored without further checks.
    virtual int GetSelectedWeaponIndex(int slot) const = 0;
    virtual void SelectWeapon(int slot, int weapon) = 0;
    // Slot button i shows the weapon selected for slot i.
    using SlotButtons = std::vector<Engine::Ref<KorVane::Combat::Weapons::WeaponSelectButton>>;
    virtual void InitializeWeaponSelectButtons(const SlotButtons& buttons) = 0;

    // The selected weapon of the slot as a preview model under parent.
    virtual void InstantiatePreview(int slot, Engine::SceneNode& parent) = 0;

    // An attribute row of the armory: the row object made from its template is bound to the
    // weapon's attribute; its unlock, plus and minus report through onChanged.
    enum class RowChange { Unlocked, Upgraded, Downgraded };
    virtual void InitializeAttributeRow(Engine::SceneObject& row, int weapon, int attribute,
                                        std::function<void(RowChange)> onChanged) = 0;
    // Re-checks the row's plus and minus, or (afterCurrencyChange) its unlock price.
    virtual void RefreshAttributeRow(Engine::SceneObject& row, bool afterCurrencyChange) = 0;

    // The registered records, else the scenes' own.
    static IPlayerRecords* Current();
    static void Register(IPlayerRecords& records);
    static void Unregister(IPlayerRecords& records);
};

}  // namespace Brakmor

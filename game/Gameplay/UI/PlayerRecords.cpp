/*
 * Answers the screens' questions about weapons, upgrades and kills by passing them to the weapons
 * manager and the player stats. It holds no data of its own: each call looks up its source again
 * and returns zero, false or an empty value when that is absent. Beyond reading, it changes the
 * weapon selection, builds the preview picture and connects attribute rows to their weapon's data,
 * reporting row changes through the caller's callback.
 */
#include "game/Gameplay/UI/PlayerRecords.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Combat/Weapons/PlayerWeaponsManager.h"
#include "framework/Combat/Weapons/WeaponAttributeModifierView.h"
#include "framework/Combat/Weapons/WeaponAttributes.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Combat/Weapons/WeaponTemplateInfo.h"
#include "game/Gameplay/Player/PlayerStats.h"
#include "game/Gameplay/UI/GameplayStatsView.h"

namespace Brakmor {

using KorVane::Combat::Weapons::PlayerWeaponsManager;
using KorVane::Combat::Weapons::WeaponAttributeModifierView;
using KorVane::Combat::Weapons::WeaponAttributes;
using KorVane::Combat::Weapons::WeaponTemplateInfo;

// Looked up on each call and not kept, so no pointer is left over from a scene that has been
// unloaded.
PlayerWeaponsManager* PlayerRecords::Manager() { return PlayerWeaponsManager::Instance(); }

// Null when there is no manager or when the manager has nothing for this weapon. The callers below
// test for it and fall back to a neutral value.
WeaponAttributes* PlayerRecords::Attributes(int weapon) {
    const PlayerWeaponsManager* manager = Manager();
    return manager ? manager->GetAttributes(weapon) : nullptr;
}

int PlayerRecords::GetTotalAvailableWeaponUpgradePoints() const {
    const PlayerWeaponsManager* manager = Manager();
    return manager ? manager->GetTotalAvailableWeaponUpgradePoints() : 0;
}

KillTable PlayerRecords::LifetimeKills() const {
    const PlayerStats* stats = PlayerStats::Instance();
    return stats ? GameplayStatsView::KillsOf(stats->GameplayStats) : KillTable{};
}

int PlayerRecords::WeaponsCount() const {
    const PlayerWeaponsManager* manager = Manager();
    return manager ? manager->WeaponsCount() : 0;
}

std::string PlayerRecords::WeaponName(int weapon) const {
    const PlayerWeaponsManager* manager = Manager();
    // The index is checked first because the template list is indexed directly below. With 5
    // weapons, 0 to 4 pass, while -1 and 5 give an empty name.
    if (!manager || weapon < 0 || weapon >= manager->WeaponsCount()) return {};
    const Engine::Template* weaponTemplate = manager->PlayerWeaponTemplates[static_cast<size_t>(weapon)].target;
    // Empty in two cases: the entry has no template, or the template yields no weapon info. Both
    // end in an empty name.
    const std::optional<WeaponTemplateInfo> info =
        weaponTemplate ? WeaponTemplateInfo::Of(*weaponTemplate) : std::nullopt;
    return info ? info->Name : std::string();
}

bool PlayerRecords::IsWeaponUnlocked(int weapon) const {
    const WeaponAttributes* attributes = Attributes(weapon);
    return attributes && attributes->IsWeaponUnlocked();
}

int PlayerRecords::WeaponUnlockLevel(int weapon) const {
    const WeaponAttributes* attributes = Attributes(weapon);
    // A result of 0 may also mean that the weapon's attributes were not found.
    return attributes ? attributes->WeaponUnlockLevel : 0;
}

int PlayerRecords::GetAvailableUpgradePoints(int weapon) const {
    const WeaponAttributes* attributes = Attributes(weapon);
    return attributes ? attributes->GetAvailableUpgradePoints() : 0;
}

int PlayerRecords::GetTotalAvaliableUpgradeSlots(int weapon, bool onlyUnlocked, bool onlyUpgradeable) const {
    const WeaponAttributes* attributes = Attributes(weapon);
    return attributes ? attributes->GetTotalAvaliableUpgradeSlots(onlyUnlocked, onlyUpgradeable) : 0;
}

int PlayerRecords::AttributesCount(int weapon) const {
    const WeaponAttributes* attributes = Attributes(weapon);
    return attributes ? static_cast<int>(attributes->Attributes.size()) : 0;
}

int PlayerRecords::GetSelectedWeaponIndex(int slot) const {
    const PlayerWeaponsManager* manager = Manager();
    // Without a manager this gives 0, which is also a valid weapon index, so check WeaponsCount
    // before relying on it.
    return manager ? manager->GetSelectedWeaponIndex(slot) : 0;
}

void PlayerRecords::SelectWeapon(int slot, int weapon) {
    if (PlayerWeaponsManager* manager = Manager()) manager->SelectWeapon(slot, weapon);
}

void PlayerRecords::InitializeWeaponSelectButtons(const SlotButtons& buttons) {
    if (const PlayerWeaponsManager* manager = Manager()) manager->InitializeWeaponSelectButtons(buttons);
}

// Each call adds a new object under the parent and removes nothing, so clearing an earlier preview
// is up to the caller.
void PlayerRecords::InstantiatePreview(int slot, Engine::SceneNode& parent) {
    const PlayerWeaponsManager* manager = Manager();
    const Engine::Template* weaponTemplate = manager ? manager->GetSelectedTemplate(slot) : nullptr;
    const std::optional<WeaponTemplateInfo> info =
        weaponTemplate ? WeaponTemplateInfo::Of(*weaponTemplate) : std::nullopt;
    // Tested before anything is created, so a slot without a weapon or icon leaves no empty object
    // behind.
    if (!info || !info->Icon) return;
    // The canvas draws no 3D model: the preview is the weapon's picture, filling the holder.
    Engine::SceneObject& preview = Engine::World::Current().CreateObject("WeaponPreview", &parent);
    auto* rect = preview.AddComponent<Engine::LayoutRect>();
    // Stretches from corner (0, 0) to corner (1, 1) of the holder with no offsets, so the picture
    // follows the holder's size.
    rect->SetAll({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = preview.AddComponent<Engine::Image>();
    image->SetSprite(info->Icon);
    image->PreserveAspect = true;
    // The picture takes no touches itself, so it does not block controls it covers.
    image->RaycastTarget = false;
}

void PlayerRecords::InitializeAttributeRow(Engine::SceneObject& row, int weapon, int attribute,
                                           std::function<void(RowChange)> onChanged) {
    WeaponAttributes* attributes = Attributes(weapon);
    auto* view = row.GetComponent<WeaponAttributeModifierView>();
    // The attribute index is checked against the list before it is used below: with 4 attributes,
    // rows 0 to 3 are accepted. On failure the row stays unconnected and onChanged is never
    // called.
    if (!attributes || !view || attribute < 0 || attribute >= static_cast<int>(attributes->Attributes.size())) {
        Engine::Log::Error("attribute row " + std::to_string(attribute) + " of weapon " + std::to_string(weapon) +
                           " cannot be shown");
        return;
    }
    view->Initialize(*attributes, attributes->Attributes[static_cast<size_t>(attribute)]);
    // The row's events go with the row; the callback reaches the screen that owns it.
    auto shared = std::make_shared<std::function<void(RowChange)>>(std::move(onChanged));
    view->OnUnlocked.Subscribe([shared] { (*shared)(RowChange::Unlocked); });
    view->OnUpgraded.Subscribe([shared](WeaponAttributes&) { (*shared)(RowChange::Upgraded); });
    view->OnDowngraded.Subscribe([shared](WeaponAttributes&) { (*shared)(RowChange::Downgraded); });
}

// A row without the view is skipped silently here, unlike in InitializeAttributeRow, which logs an
// error. The flag picks the view's own check for a changed currency amount over its general button
// check.
void PlayerRecords::RefreshAttributeRow(Engine::SceneObject& row, bool afterCurrencyChange) {
    auto* view = row.GetComponent<WeaponAttributeModifierView>();
    if (!view) return;
    if (afterCurrencyChange)
        view->UpdateInteractableAfterCurrencyAmountChanged();
    else
        view->CheckButtonsInteractable();
}

}  // namespace Brakmor

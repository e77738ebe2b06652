/*
 * Keeps the player's weapon choice and upgrade progress between sessions and builds the chosen
 * weapons. The registered instance loads its file in OnCreate and writes it back on pause, quit
 * and destruction; a duplicate does neither. A button index leads through selectedWeapons_ to a
 * weapon index, which picks both the template and the attributes, so the two lists must stay in
 * the same order. Index lookups answer null or -1 instead of reading past a list.
 */
#include "framework/Combat/Weapons/PlayerWeaponsManager.h"

#include <algorithm>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Gameplay/LevelRewardView.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace KorVane::Combat::Weapons {

using Helpers::DataPersistence::DataHandler;

BRAKMOR_REFLECT(PlayerWeaponsManager) {
    type.Field("PlayerWeaponTemplates", &PlayerWeaponsManager::PlayerWeaponTemplates);
    type.Field("PlayerWeaponAttributes", &PlayerWeaponsManager::PlayerWeaponAttributes);
}

namespace {
// Passes only 0 and 1 with two in-game buttons. Callers rely on this before the cast to size_t,
// where -1 would become a huge index.
bool IsButton(int buttonIndex) {
    return buttonIndex >= 0 && buttonIndex < PlayerWeaponsManager::MAX_NUMBER_OF_INGAME_WEAPONS;
}
}  // namespace

void PlayerWeaponsManager::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    // A duplicate leaves here, before it can load the file or replace the reward pointer of the
    // registered manager.
    if (!IsRegisteredInstance()) return;
    if (!DataHandler::LoadFromFile(PERSISTENT_DATA_FILE_NAME, *this)) SelectFirstWeapons();
    // Needed after both ways of filling the selection: stored indices may exceed the present list,
    // and the first weapons 0 and 1 do so too when there is a single template.
    KeepSelectionInRange();
    Gameplay::LevelRewardView::SetWeaponUpgradeRewards(&upgradeRewards_);
}

void PlayerWeaponsManager::OnDestroy() {
    // The pointer leads into this object, so it must not outlive it. One that another manager has
    // set since is left alone.
    if (Gameplay::LevelRewardView::WeaponUpgradeRewards() == &upgradeRewards_)
        Gameplay::LevelRewardView::SetWeaponUpgradeRewards(nullptr);
    if (IsRegisteredInstance()) Save();
    SingletonOnlyManualCreationAllowed::OnDestroy();
}

void PlayerWeaponsManager::OnPause(bool paused) {
    if (paused && IsRegisteredInstance()) Save();
}

void PlayerWeaponsManager::OnQuit() {
    if (IsRegisteredInstance()) Save();
}

bool PlayerWeaponsManager::Save() const { return DataHandler::SaveToFile(PERSISTENT_DATA_FILE_NAME, *this); }

void PlayerWeaponsManager::SelectFirstWeapons() {
    for (int i = 0; i < MAX_NUMBER_OF_INGAME_WEAPONS; ++i) selectedWeapons_[static_cast<size_t>(i)] = i;
}

void PlayerWeaponsManager::KeepSelectionInRange() {
    // One bad index resets both buttons, not just its own. With no templates no index is in range,
    // so the warning is logged and both buttons get 0, which GetSelectedTemplate still answers
    // with null.
    const bool inRange = std::all_of(selectedWeapons_.begin(), selectedWeapons_.end(),
                                     [this](std::int32_t index) { return index >= 0 && index < WeaponsCount(); });
    if (inRange) return;
    Engine::Log::Warning(std::string(PERSISTENT_DATA_FILE_NAME) +
                         ": a stored weapon selection names no weapon; the first weapons are selected");
    // With fewer weapons than buttons the last one is carried twice.
    const int last = std::max(WeaponsCount() - 1, 0);
    // With one weapon last is 0 and the buttons get 0 and 0; with three it is 2 and they get 0 and
    // 1.
    for (int i = 0; i < MAX_NUMBER_OF_INGAME_WEAPONS; ++i) selectedWeapons_[static_cast<size_t>(i)] = std::min(i, last);
}

std::int32_t PlayerWeaponsManager::GetSelectedWeaponIndex(int buttonIndex) const {
    return IsButton(buttonIndex) ? selectedWeapons_[static_cast<size_t>(buttonIndex)] : -1;
}

void PlayerWeaponsManager::SelectWeapon(int buttonIndex, std::int32_t weaponIndex) {
    // Both buttons may carry the same weapon; a duplicate is neither refused nor swapped. The
    // choice reaches the file at the next Save.
    if (!IsButton(buttonIndex) || weaponIndex < 0 || weaponIndex >= WeaponsCount()) return;
    selectedWeapons_[static_cast<size_t>(buttonIndex)] = weaponIndex;
}

const Engine::Template* PlayerWeaponsManager::GetSelectedTemplate(int buttonIndex) const {
    const std::int32_t index = GetSelectedWeaponIndex(buttonIndex);
    return index >= 0 && index < WeaponsCount() ? PlayerWeaponTemplates[static_cast<size_t>(index)].target : nullptr;
}

WeaponAttributes* PlayerWeaponsManager::GetAttributes(int weaponIndex) const {
    // Checked against the attribute list's own size, as it may be shorter than the template list.
    // An empty entry also gives null.
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(PlayerWeaponAttributes.size())) return nullptr;
    // Assets are made mutable and shared for the application's lifetime; this one carries the
    // player's upgrades across scene loads.
    return std::const_pointer_cast<WeaponAttributes>(PlayerWeaponAttributes[static_cast<size_t>(weaponIndex)]).get();
}

WeaponAttributes* PlayerWeaponsManager::GetSelectedAttributes(int buttonIndex) const {
    return GetAttributes(GetSelectedWeaponIndex(buttonIndex));
}

Weapon* PlayerWeaponsManager::InstantiateSelectedWeaponAndApplyModifications(int buttonIndex,
                                                                             Engine::SceneNode* parent) const {
    const Engine::Template* weaponTemplate = GetSelectedTemplate(buttonIndex);
    if (!weaponTemplate) {
        Engine::Log::Error("weapon button " + std::to_string(buttonIndex) + " has no weapon template");
        return nullptr;
    }
    Engine::SceneObject* object = Engine::Templates::Instantiate(*weaponTemplate, parent);
    Weapon* weapon = object ? object->GetComponentInChildren<Weapon>() : nullptr;
    if (!weapon) {
        Engine::Log::Error("weapon template '" + weaponTemplate->Name() + "' has no Weapon");
        return nullptr;
    }
    // Upgrades go to the fresh instance. A weapon without attributes is still returned, with the
    // values of its template.
    if (const WeaponAttributes* attributes = GetSelectedAttributes(buttonIndex)) attributes->ApplyAttributes(*weapon);
    return weapon;
}

void PlayerWeaponsManager::InitializeWeaponSelectButtons(
    std::span<const Engine::Ref<WeaponSelectButton>> buttons) const {
    // An empty reference is skipped but keeps its place, so entry 1 still shows the weapon of
    // button 1 when entry 0 is empty.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (WeaponSelectButton* button = buttons[i].Get()) button->SetWeaponTemplate(GetSelectedTemplate(static_cast<int>(i)));
}

const Engine::Template* PlayerWeaponsManager::GetUnlockedWeaponTemplate(std::int32_t levelNum) const {
    // A match needs the level from one list and the template from the other, so only the part both
    // cover is searched. If two weapons share an unlock level, the first one is returned.
    const size_t count = std::min(PlayerWeaponTemplates.size(), PlayerWeaponAttributes.size());
    for (size_t i = 0; i < count; ++i)
        if (PlayerWeaponAttributes[i] && PlayerWeaponAttributes[i]->WeaponUnlockLevel == levelNum)
            return PlayerWeaponTemplates[i].target;
    return nullptr;
}

std::int32_t PlayerWeaponsManager::GetTotalAvailableWeaponUpgradePoints() const {
    std::int32_t points = 0;
    for (const auto& attributes : PlayerWeaponAttributes)
        if (attributes) points += attributes->GetAvailableUpgradePoints();
    return points;
}

void PlayerWeaponsManager::Reset() {
    SelectFirstWeapons();
    KeepSelectionInRange();
    for (int i = 0; i < static_cast<int>(PlayerWeaponAttributes.size()); ++i)
        if (WeaponAttributes* attributes = GetAttributes(i)) attributes->Reset();
}

// Reads in the order ToStream writes: the selections, a count, then a record per weapon. Change
// both together; a different number of in-game buttons also shifts everything after the
// selections.
void PlayerWeaponsManager::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    for (std::int32_t& selected : selectedWeapons_) selected = stream.ReadInt32();
    // With 5 records stored and 3 assets, 3 are read and the rest ignored. With fewer records than
    // assets, the later assets keep their present state.
    const size_t stored = std::min(stream.ReadCount(), PlayerWeaponAttributes.size());
    for (size_t i = 0; i < stored; ++i) {
        if (WeaponAttributes* attributes = GetAttributes(static_cast<int>(i))) {
            attributes->FromStream(stream);
        } else {
            // A missing asset still has its record in the file.
            WeaponAttributes none;
            none.FromStream(stream);
        }
    }
}

void PlayerWeaponsManager::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    for (std::int32_t selected : selectedWeapons_) stream.WriteInt32(selected);
    stream.WriteInt32(static_cast<std::int32_t>(PlayerWeaponAttributes.size()));
    for (const auto& attributes : PlayerWeaponAttributes) {
        if (attributes) {
            attributes->ToStream(stream);
        } else {
            // This placeholder must be as long as the record FromStream reads for a missing asset,
            // or the records after it would be read from the wrong place.
            stream.WriteInt32(0);
            stream.WriteInt32(0);
        }
    }
}

}  // namespace KorVane::Combat::Weapons

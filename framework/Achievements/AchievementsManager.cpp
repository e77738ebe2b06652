/*
 * Turns reported progress into saved state, popups and rewards. Each Register call ends at an
 * Achievement, and if that returns a record of a tier change, Queue stores it and raises the
 * event; OnUpdate then takes records off the queue, one popup at a time. A record is owned by the
 * queue and later by displayed_, which lets PayPendingRewards reach it until its popup is
 * destroyed. Only the registered instance loads, saves or pays pending rewards, so the base class
 * has to register it before loading and may release it only after saving.
 */
#include "framework/Achievements/AchievementsManager.h"

#include <algorithm>

#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/Achievements/AchievementView.h"
#include "framework/Achievements/UnlockedAchievementView.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"
#include "framework/Menus/AchievementsListMenu.h"

namespace KorVane::Achievements {

using Helpers::DataPersistence::DataHandler;

BRAKMOR_REFLECT(AchievementsManager) {
    type.Field("Achievements", &AchievementsManager::Achievements)
        .Field("UnlockedAchievementViewTemplate", &AchievementsManager::UnlockedAchievementViewTemplate)
        .Field("UnlockedAchievementCanvas", &AchievementsManager::UnlockedAchievementCanvas)
        .Field("GameplayPauseOnNewAchievementUnlocked", &AchievementsManager::GameplayPauseOnNewAchievementUnlocked);
}

void AchievementsManager::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    if (!IsRegisteredInstance()) return;  // a duplicate neither loads nor saves
    DataHandler::LoadFromFile(PERSISTENT_DATA_FILE_NAME, *this);
    // FromStream counts as its last step; this call also covers a load that never gets that far.
    CalculateNumberOfUnvisitedAchievements();
    Menus::AchievementsListMenu::SetAchievements(this);
}

// The registration is tested before the base OnDestroy runs, while it still tells this instance
// from a duplicate.
void AchievementsManager::OnDestroy() {
    if (IsRegisteredInstance()) {
        Save();
        // Cleared only if the menu still points here, so another list set meanwhile stays in
        // place.
        if (Menus::AchievementsListMenu::Achievements() == this) Menus::AchievementsListMenu::SetAchievements(nullptr);
    }
    // Ends the subscription so that a popup outliving the manager does not call back into it.
    popupDestroyed_.Reset();
    SingletonOnlyManualCreationAllowed::OnDestroy();
}

void AchievementsManager::OnPause(bool paused) {
    if (!paused) return;
    // The application may be killed in the background without a quit.
    PayPendingRewards();
    // Comes after paying. The queue is kept, so the popups still appear on return; their records
    // are already marked paid and do not pay twice.
    Save();
}

void AchievementsManager::OnQuit() {
    PayPendingRewards();
    // Cleared only after paying, since the records hold the only note of what is owed.
    unlockedAchievements_.clear();
    Save();
}

void AchievementsManager::PayPendingRewards() {
    if (!IsRegisteredInstance()) return;
    for (const auto& record : unlockedAchievements_) record->DepositReward();
    // The record on screen has left the queue, so the loop above misses it.
    if (displayed_) displayed_->DepositReward();
}

void AchievementsManager::Save() const {
    if (IsRegisteredInstance()) DataHandler::SaveToFile(PERSISTENT_DATA_FILE_NAME, *this);
}

Achievement* AchievementsManager::Find(int index) {
    if (index < 0 || index >= static_cast<int>(Achievements.size())) return nullptr;
    return &Achievements[static_cast<size_t>(index)];
}

// Returns the first match when titles repeat; entries without a definition are passed over.
Achievement* AchievementsManager::Find(std::string_view title) {
    for (auto& a : Achievements)
        if (a.AchievementDefinition && a.AchievementDefinition->Name == title) return &a;
    return nullptr;
}

Achievement* AchievementsManager::Find(const AchievementDefinition* definition) {
    // Without this check, null would match the first entry that has no definition.
    if (!definition) return nullptr;
    for (auto& a : Achievements)
        if (a.AchievementDefinition.get() == definition) return &a;
    return nullptr;
}

// An empty record means the progress changed no tier, so there is nothing to show or count. The
// event comes last so that its listeners see the new record in the queue and an up-to-date badge
// count.
void AchievementsManager::Queue(Achievement& achievement, std::optional<UnlockedAchievement> record) {
    if (!record) return;
    unlockedAchievements_.push_back(std::make_shared<UnlockedAchievement>(std::move(*record)));
    CalculateNumberOfUnvisitedAchievements();
    OnAchievementUnlocked(achievement);
}

// The overloads by index, title and definition end here through Find, so a lookup that fails
// passes null and is ignored.
void AchievementsManager::RegisterValue(Achievement* achievement, std::int32_t value) {
    if (achievement) Queue(*achievement, achievement->RegisterValue(value));
}
void AchievementsManager::RegisterValue(int index, std::int32_t value) { RegisterValue(Find(index), value); }
void AchievementsManager::RegisterValue(std::string_view title, std::int32_t value) {
    RegisterValue(Find(title), value);
}
void AchievementsManager::RegisterValue(const AchievementDefinition* definition, std::int32_t value) {
    RegisterValue(Find(definition), value);
}

// Takes the same route as RegisterValue, including ignoring null.
void AchievementsManager::RegisterProgress(Achievement* achievement, std::int32_t addedValue) {
    if (achievement) Queue(*achievement, achievement->RegisterProgress(addedValue));
}
void AchievementsManager::RegisterProgress(int index, std::int32_t addedValue) {
    RegisterProgress(Find(index), addedValue);
}
void AchievementsManager::RegisterProgress(std::string_view title, std::int32_t addedValue) {
    RegisterProgress(Find(title), addedValue);
}
void AchievementsManager::RegisterProgress(const AchievementDefinition* definition, std::int32_t addedValue) {
    RegisterProgress(Find(definition), addedValue);
}

// Counts from the flags instead of adding one per unlock: an entry that gains a second tier while
// its badge still shows counts once.
void AchievementsManager::CalculateNumberOfUnvisitedAchievements() {
    numberOfUnvisitedAchievements_ = static_cast<std::int32_t>(
        std::count_if(Achievements.begin(), Achievements.end(), [](const Achievement& a) { return a.BadgeVisible; }));
}

void AchievementsManager::OnUpdate() {
    // The flag stays set until the popup's destroy event, so the next one starts on a later
    // update.
    if (!unlockedAchievements_.empty() && !unlockedAchievementDisplaying_) ShowNextPopup();
}

void AchievementsManager::ShowNextPopup() {
    if (!UnlockedAchievementViewTemplate.target) {
        // Nothing can show it; the reward is paid at pause or quit.
        return;
    }
    Engine::SceneNode* parent = UnlockedAchievementCanvas ? &UnlockedAchievementCanvas->Node() : nullptr;
    Engine::SceneObject* object = Engine::Templates::Instantiate(*UnlockedAchievementViewTemplate.target, parent);
    auto* view = object ? object->GetComponent<UnlockedAchievementView>() : nullptr;
    // The record is still in the queue here, so a failed popup loses nothing and its reward can be
    // paid at pause or quit.
    if (!view) {
        Engine::Log::Error("the unlocked achievement template has no UnlockedAchievementView");
        if (object) Engine::World::Current().Destroy(*object);
        // The empty template makes the check at the top return on later updates.
        UnlockedAchievementViewTemplate = {};  // one error, not one a frame
        return;
    }
    displayed_ = unlockedAchievements_.front();
    unlockedAchievements_.pop_front();
    unlockedAchievementDisplaying_ = true;
    // Subscribed before Initialize, so the view is already being watched when its animation
    // starts.
    popupDestroyed_ = view->OnDestroyEvent.SubscribeScoped(
        [this](UnlockedAchievementView& v) { UnlockedAchievementViewDestroyed(v); });
    view->Initialize(displayed_, GameplayPauseOnNewAchievementUnlocked);
}

// The popup tries to pay before it raises this event, so its record can be let go. Clearing the
// flag lets OnUpdate show the next one.
void AchievementsManager::UnlockedAchievementViewDestroyed(UnlockedAchievementView& /*view*/) {
    unlockedAchievementDisplaying_ = false;
    displayed_.reset();
    popupDestroyed_ = {};
}

void AchievementsManager::ResetProgress() {
    if (Engine::Application::IsPlaying()) {
        for (auto& a : Achievements) a.ResetProgress();
        // Queued records go unpaid, but the one on screen stays in displayed_ and its popup runs
        // to its end.
        unlockedAchievements_.clear();
        numberOfUnvisitedAchievements_ = 0;
    } else {
        DataHandler::DeleteFile(PERSISTENT_DATA_FILE_NAME);
    }
}

void AchievementsManager::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    // Records match achievements by position, so reordering the list would hand saved progress to
    // the wrong entries. With 5 records and 8 achievements the last 3 keep their scene values;
    // with 10 records and 8 achievements the last 2 records are not read.
    const size_t count = std::min(stream.ReadCount(), Achievements.size());
    // Read into copies: a damaged record leaves every achievement as the scene set it.
    std::vector<Achievement> read(Achievements.begin(), Achievements.begin() + static_cast<std::ptrdiff_t>(count));
    for (Achievement& a : read) a.FromStream(stream);
    for (size_t i = 0; i < count; ++i) Achievements[i] = read[i];
    CalculateNumberOfUnvisitedAchievements();
}

// The count goes first because FromStream reads it before the records; both must keep the same
// layout.
void AchievementsManager::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(static_cast<std::int32_t>(Achievements.size()));
    for (const auto& a : Achievements) a.ToStream(stream);
}

// An object without an AchievementView is left alone, here and in UpdateView.
void AchievementsManager::InitializeView(Engine::SceneObject& view, int achievementIndex) {
    if (auto* v = view.GetComponent<AchievementView>()) v->Initialize(achievementIndex);
}

void AchievementsManager::UpdateView(Engine::SceneObject& view) {
    if (auto* v = view.GetComponent<AchievementView>()) v->UpdateView();
}

}  // namespace KorVane::Achievements

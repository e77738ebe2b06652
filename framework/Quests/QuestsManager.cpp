/*
 * Tracks progress on the scene's quests and stores them as one positional list. The
 * RegisterProgress overloads end in the one taking a quest and an objective, which raises
 * OnQuestCompleted when the quest reports completion. Loading happens at creation, saving on
 * pause, quit and destruction, and only for the registered instance. The stored form is a count
 * followed by the records in list order, so a changed order in the scene hands stored progress to
 * other quests.
 */
#include "framework/Quests/QuestsManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace KorVane::Quests {

using Helpers::DataPersistence::DataHandler;

BRAKMOR_REFLECT(QuestsManager) {
    type.Field("_availableQuests", &QuestsManager::_availableQuests)
        .Field("MaxNumberOfLockedQuests", &QuestsManager::MaxNumberOfLockedQuests)
        .Field("MaxNumberOfActiveQuests", &QuestsManager::MaxNumberOfActiveQuests)
        .Field("Quests", &QuestsManager::Quests);
}

void QuestsManager::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    if (!IsRegisteredInstance()) return;  // a duplicate neither loads nor saves
    // A missing or damaged file keeps the scene's quests: emptying them would make the next
    // save wipe every stored quest.
    DataHandler::LoadFromFile(PERSISTENT_DATA_FILE_NAME, *this);
}

void QuestsManager::OnPause(bool paused) {
    if (paused) Save();
}

void QuestsManager::OnQuit() { Save(); }

// Saves before the base class tears down, because Save() depends on this still being the
// registered instance.
void QuestsManager::OnDestroy() {
    Save();
    SingletonOnlyManualCreationAllowed::OnDestroy();
}

void QuestsManager::Save() const {
    if (IsRegisteredInstance()) DataHandler::SaveToFile(PERSISTENT_DATA_FILE_NAME, *this);
}

bool QuestsManager::RegisterProgress(Quest* quest, QuestObjective* objective, std::int32_t addedValue) {
    if (!quest || !objective || !quest->RegisterProgress(*objective, addedValue)) return false;
    OnQuestCompleted(*quest);
    return true;
}

void QuestsManager::RegisterProgress(Quest* quest, std::int32_t addedValue) {
    // Only the first objective receives the value. A null quest is ignored here, which makes an
    // unknown title or definition a no-op in the overloads below.
    if (quest && !quest->Objectives().empty()) RegisterProgress(quest, &quest->Objectives().front(), addedValue);
}

void QuestsManager::RegisterProgress(std::string_view title, std::int32_t addedValue) {
    RegisterProgress(Find(title), addedValue);
}

void QuestsManager::RegisterProgress(const QuestDefinition* definition, std::int32_t addedValue) {
    RegisterProgress(Find(definition), addedValue);
}

Quest* QuestsManager::Find(std::string_view title) {
    // The first match wins. The returned pointer leads into Quests, so it must not be kept across
    // a change to that vector.
    for (auto& q : Quests)
        if (q.QuestDefinition() && q.QuestDefinition()->Title == title) return &q;
    return nullptr;
}

Quest* QuestsManager::Find(const QuestDefinition* definition) {
    if (!definition) return nullptr;
    // Compares addresses, so two definitions with equal titles stay distinct.
    for (auto& q : Quests)
        if (q.QuestDefinition().get() == definition) return &q;
    return nullptr;
}

std::int32_t QuestsManager::GetNumberOfCompletedQuests() const {
    return static_cast<std::int32_t>(
        std::count_if(Quests.begin(), Quests.end(), [](const Quest& q) { return q.State == QuestState::complete; }));
}

void QuestsManager::ResetProgress() {
    if (Engine::Application::IsPlaying()) {
        for (auto& q : Quests) q.ResetProgress();
    } else {
        DataHandler::DeleteFile(PERSISTENT_DATA_FILE_NAME);
    }
}

void QuestsManager::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    const size_t count = stream.ReadCount();
    // Read into copies: a damaged record leaves every quest as the scene set it.
    std::vector<Quest> read;
    // Records lie back to back, so even an unwanted one must be consumed to reach the next.
    for (size_t i = 0; i < count; ++i) {
        if (i < Quests.size()) read.push_back(Quests[i]);
        // Without a definition there is nothing to read the record into: it is passed over.
        if (i < Quests.size() && Quests[i].QuestDefinition())
            read.back().FromStream(stream);
        else
            Quest::SkipInStream(stream);
    }
    // Copies exist only for indexes below Quests.size(), so the index holds. With 3 quests and 5
    // records, the last two records are dropped; with 2 records, the third quest keeps its scene
    // values.
    for (size_t i = 0; i < read.size(); ++i) Quests[i] = read[i];
}

void QuestsManager::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(static_cast<std::int32_t>(Quests.size()));
    for (const auto& q : Quests) q.ToStream(stream);
}

}  // namespace KorVane::Quests

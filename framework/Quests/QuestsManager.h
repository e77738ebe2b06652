#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"
#include "framework/Quests/Quest.h"

namespace KorVane::Quests {

// The quests of the scene, kept in "quests.dat". Stored quests are read in place, in list
// order (the file names no definition); a stored quest beyond the list or at a quest without
// a definition is skipped, and a missing or damaged file leaves the quests as the scene set them.
class QuestsManager : public Helpers::SingletonOnlyManualCreationAllowed<QuestsManager>,
                      public Helpers::DataPersistence::IDataPersistence {
    BRAKMOR_REFLECTED(QuestsManager, Engine::Component)

public:
    static constexpr const char* PERSISTENT_DATA_FILE_NAME = "quests.dat";

    // Not read yet: quests are not drawn from a pool.
    std::vector<Engine::AssetRef<QuestDefinition>> _availableQuests;
    std::int32_t MaxNumberOfLockedQuests = 1;
    std::int32_t MaxNumberOfActiveQuests = 3;

    std::vector<Quest> Quests;
    Engine::Event<Quest&> OnQuestCompleted;

    // True, with OnQuestCompleted raised, at the report that completes the quest.
    bool RegisterProgress(Quest* quest, QuestObjective* objective, std::int32_t addedValue);
    void RegisterProgress(Quest* quest, std::int32_t addedValue);
    void RegisterProgress(std::string_view title, std::int32_t addedValue);
    void RegisterProgress(const QuestDefinition* definition, std::int32_t addedValue);

    Quest* Find(std::string_view title);
    Quest* Find(const QuestDefinition* definition);

    std::int32_t GetNumberOfCompletedQuests() const;

    void FillQuestsBacklog() { Quests.clear(); }
    void CreateNewQuest() {}

    // While playing: every quest's progress reset, the file untouched; otherwise the file is deleted.
    void ResetProgress();

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    void Save() const;
};

}  // namespace KorVane::Quests

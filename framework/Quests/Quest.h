#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/RefCodecs.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Quests/QuestDefinition.h"
#include "framework/Quests/QuestState.h"

namespace KorVane::Quests {

// A quest of the player: its own copy of the definition's objectives with their progress,
// and its state.
class Quest : public Helpers::DataPersistence::IDataPersistence {
public:
    static constexpr const char* OBJECTIVE_COUNT_MISMATCH =
        "Number of quest objectives in stream is not compatible with actual number of objectives in QuestDefinition.";

    QuestState State = QuestState::locked;

    Engine::Event<QuestObjective&> OnQuestProgressed;
    Engine::Event<QuestObjective&> OnQuestObjectiveReached;
    Engine::Event<> OnQuestCompleted;

    Quest() = default;
    Quest(Engine::AssetRef<Quests::QuestDefinition> definition, QuestState state);
    // Copies carry the values, not the subscribers.
    Quest(const Quest& o) : State(o.State), definition_(o.definition_), objectives_(o.objectives_) {}
    Quest& operator=(const Quest& o) {
        State = o.State;
        definition_ = o.definition_;
        objectives_ = o.objectives_;
        return *this;
    }

    const Engine::AssetRef<Quests::QuestDefinition>& QuestDefinition() const { return definition_; }
    // Takes the definition's objectives with their progress as declared.
    void SetQuestDefinition(Engine::AssetRef<Quests::QuestDefinition> definition);

    std::vector<QuestObjective>& Objectives() { return objectives_; }
    const std::vector<QuestObjective>& Objectives() const { return objectives_; }

    // The mean of the objectives' progress; 0 without objectives.
    float Progress() const;
    // Every objective reached (true without objectives).
    bool CheckQuestGoalsReached() const;

    // True once: at the report that reaches the last open objective. The objective must be
    // one of this quest's.
    bool RegisterProgress(QuestObjective& objective, std::int32_t addedValue);
    bool RegisterProgress(std::int32_t addedValue);
    void ResetProgress();

    // k int32, k progress values, the state byte. A k above the objective count or a state
    // that is none of 0, 1 and 100 is damage.
    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;
    // Reads past one stored quest (one without a quest in the list to take it).
    static void SkipInStream(Helpers::DataPersistence::BinaryReader& stream);

private:
    Engine::AssetRef<Quests::QuestDefinition> definition_;
    std::vector<QuestObjective> objectives_;
};

}  // namespace KorVane::Quests

namespace Engine {

// A quest in content: {"QuestDefinition": "...", "State": 1}, both optional.
template <>
struct FieldCodec<KorVane::Quests::Quest> {
    static bool Read(const nlohmann::json& v, KorVane::Quests::Quest& out, FieldResolver& r) {
        using KorVane::Quests::QuestState;
        if (!v.is_object()) return r.Error("expected an object with QuestDefinition and State"), false;
        bool ok = true;
        for (const auto& [key, value] : v.items()) {
            if (key == "QuestDefinition") {
                AssetRef<KorVane::Quests::QuestDefinition> definition;
                ok = FieldCodec<AssetRef<KorVane::Quests::QuestDefinition>>::Read(value, definition, r) && ok;
                out.SetQuestDefinition(definition);
            } else if (key == "State") {
                std::uint8_t s = 0;
                if (!FieldCodec<std::uint8_t>::Read(value, s, r) || (s != 0 && s != 1 && s != 100))
                    ok = (r.Error("State of a quest must be 0, 1 or 100"), false);
                else
                    out.State = static_cast<QuestState>(s);
            } else {
                ok = (r.Error("unknown field '" + key + "' of Quest"), false);
            }
        }
        return ok;
    }
};

}  // namespace Engine

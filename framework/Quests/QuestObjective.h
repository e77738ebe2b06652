#pragma once
#include <cstdint>
#include <string>

#include "engine/core/FieldCodec.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Quests {

// One goal of a quest and the progress towards it.
class QuestObjective : public Helpers::DataPersistence::IDataPersistence {
public:
    std::string Description;
    std::int32_t Goal = 0;
    std::int32_t Progress = 0;

    // Progress / Goal; a goal of 0 or less reads as done (1) once reached, else 0.
    float GetProgress() const;
    bool GoalReached() const { return Progress >= Goal; }

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override { Progress = stream.ReadInt32(); }
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override { stream.WriteInt32(Progress); }
};

}  // namespace KorVane::Quests

namespace Engine {

// An objective in content: {"Description": "...", "Goal": 3, "Progress": 0}, all optional.
template <>
struct FieldCodec<KorVane::Quests::QuestObjective> {
    static bool Read(const nlohmann::json& v, KorVane::Quests::QuestObjective& out, FieldResolver& r) {
        if (!v.is_object()) return r.Error("expected an object with Description, Goal and Progress"), false;
        bool ok = true;
        for (const auto& [key, value] : v.items()) {
            if (key == "Description")
                ok = FieldCodec<std::string>::Read(value, out.Description, r) && ok;
            else if (key == "Goal")
                ok = FieldCodec<std::int32_t>::Read(value, out.Goal, r) && ok;
            else if (key == "Progress")
                ok = FieldCodec<std::int32_t>::Read(value, out.Progress, r) && ok;
            else
                ok = (r.Error("unknown field '" + key + "' of QuestObjective"), false);
        }
        return ok;
    }
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/RefCodecs.h"
#include "framework/Achievements/AchievementDefinition.h"
#include "framework/Achievements/AchievementState.h"
#include "framework/Achievements/UnlockedAchievement.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Achievements {

// Progress towards one achievement and the highest tier it reached. Tiers never go back.
class Achievement : public Helpers::DataPersistence::IDataPersistence {
public:
    Engine::AssetRef<KorVane::Achievements::AchievementDefinition> AchievementDefinition;
    AchievementState State = AchievementState::locked;
    // A tier was reached and the list entry has not been seen since.
    bool BadgeVisible = false;

    Engine::Event<> OnAchievementProgressed;
    Engine::Event<const UnlockedAchievement&> OnAchievementUnlocked;

    Achievement() = default;
    // Copies carry the values, not the subscribers (lists are built at load).
    Achievement(const Achievement& o)
        : AchievementDefinition(o.AchievementDefinition),
          State(o.State),
          BadgeVisible(o.BadgeVisible),
          progress_(o.progress_) {}
    Achievement& operator=(const Achievement& o) {
        AchievementDefinition = o.AchievementDefinition;
        State = o.State;
        BadgeVisible = o.BadgeVisible;
        progress_ = o.progress_;
        return *this;
    }

    std::int32_t Progress() const { return progress_; }

    // Only a value above the progress counts.
    std::optional<UnlockedAchievement> RegisterValue(std::int32_t value);
    // Any sign; lowering the progress keeps the tier.
    std::optional<UnlockedAchievement> RegisterProgress(std::int32_t addedValue);
    // Climbs every tier whose goal the progress reaches; a record when the state rose.
    std::optional<UnlockedAchievement> CheckStateGoalReached();

    Engine::AssetRef<Engine::Sprite> GetIconByState(AchievementState s) const;
    std::string GetDescriptionByState(AchievementState s) const;
    std::int32_t GetGoalByState(AchievementState s) const;
    // At gold: the progress itself.
    std::int32_t GetNextGoal() const;
    // At gold: the gold description.
    std::string GetNextDescription() const;
    // At gold: -1.
    std::int32_t GetNextReward() const;
    Engine::AssetRef<Engine::Sprite> GetNextIcon() const { return GetIconByState(State); }

    void ResetProgress();

    // Progress int32, state byte (0..3), badge byte (0 or 1). A state above gold is damage.
    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

private:
    friend struct Engine::FieldCodec<Achievement>;
    const AchievementGoal* GoalAt(int index) const;

    std::int32_t progress_ = 0;
};

}  // namespace KorVane::Achievements

namespace Engine {

// An achievement in content: {"AchievementDefinition": "...", "_progress": 0, "State": 0,
// "BadgeVisible": false}, all optional.
template <>
struct FieldCodec<KorVane::Achievements::Achievement> {
    static bool Read(const nlohmann::json& v, KorVane::Achievements::Achievement& out, FieldResolver& r) {
        using KorVane::Achievements::AchievementState;
        if (!v.is_object()) return r.Error("expected an object with AchievementDefinition"), false;
        bool ok = true;
        for (const auto& [key, value] : v.items()) {
            if (key == "AchievementDefinition") {
                ok = FieldCodec<AssetRef<KorVane::Achievements::AchievementDefinition>>::Read(
                         value, out.AchievementDefinition, r) &&
                     ok;
            } else if (key == "_progress") {
                ok = FieldCodec<std::int32_t>::Read(value, out.progress_, r) && ok;
            } else if (key == "State") {
                std::uint8_t s = 0;
                if (!FieldCodec<std::uint8_t>::Read(value, s, r) || s > 3)
                    ok = (r.Error("State of an achievement must be 0 to 3"), false);
                else
                    out.State = static_cast<AchievementState>(s);
            } else if (key == "BadgeVisible") {
                ok = FieldCodec<bool>::Read(value, out.BadgeVisible, r) && ok;
            } else {
                ok = (r.Error("unknown field '" + key + "' of Achievement"), false);
            }
        }
        return ok;
    }
};

}  // namespace Engine

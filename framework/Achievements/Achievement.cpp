/*
 * Turns progress values into tiers and reports each rise. Both register methods store the
 * progress, raise the progress event and then run the tier check, which moves the state up and
 * builds one record for the whole climb. The state doubles as the count of tiers reached, so it
 * indexes the next tier's goal directly, while a reached tier's own goal sits one slot lower. The
 * getters that describe a tier rely on that same offset.
 */
#include "framework/Achievements/Achievement.h"

#include <algorithm>

namespace KorVane::Achievements {

namespace {
constexpr int Index(AchievementState s) { return static_cast<int>(s); }
}  // namespace

const AchievementGoal* Achievement::GoalAt(int index) const {
    // Null covers both a missing definition and an index outside the tiers, so callers test only
    // the result.
    if (!AchievementDefinition || index < 0 || index >= AchievementDefinition::TIER_COUNT) return nullptr;
    return &AchievementDefinition->Goal[static_cast<size_t>(index)];
}

std::optional<UnlockedAchievement> Achievement::RegisterValue(std::int32_t value) {
    if (value <= progress_) return std::nullopt;
    progress_ = value;
    // Raised before the tier check, so subscribers see the new progress together with the old
    // state.
    OnAchievementProgressed();
    return CheckStateGoalReached();
}

// Adds to the progress where RegisterValue replaces it, and raises the event even for an added
// value of 0.
std::optional<UnlockedAchievement> Achievement::RegisterProgress(std::int32_t addedValue) {
    // Wraps instead of overflowing, as the wallets' sums do.
    progress_ =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(progress_) + static_cast<std::uint32_t>(addedValue));
    OnAchievementProgressed();
    return CheckStateGoalReached();
}

std::optional<UnlockedAchievement> Achievement::CheckStateGoalReached() {
    const AchievementState oldState = State;
    if (State == AchievementState::gold) return std::nullopt;
    std::int64_t total = 0;
    // One call can climb several tiers: with goals 10, 50 and 100, a progress of 60 takes locked
    // to silver, and the total holds the bronze and silver rewards. The loop only moves upwards,
    // so lowered progress never takes a tier away.
    while (State < AchievementState::gold) {
        const AchievementGoal* goal = GoalAt(Index(State));
        if (!goal || progress_ < goal->Goal) break;
        total += goal->Reward;
        State = static_cast<AchievementState>(Index(State) + 1);
    }
    if (State == oldState) return std::nullopt;
    UnlockedAchievement record;
    record.Name = AchievementDefinition ? AchievementDefinition->Name : std::string();
    record.OldState = oldState;
    record.NewState = State;
    record.Icon = GetIconByState(State);
    record.Description = GetDescriptionByState(State);
    record.Goal = GetGoalByState(State);
    // The sum is kept in 64 bits because rewards can exceed 32 together: two of 2,000,000,000 are
    // reported as 2,147,483,647.
    record.TotalReward = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
    record.RewardCurrency = AchievementDefinition ? AchievementDefinition->RewardCurrency : nullptr;
    BadgeVisible = true;
    // State and badge are already updated here, so subscribers can read them. The record only
    // states the reward; nothing in this class pays it out.
    OnAchievementUnlocked(record);
    return record;
}

Engine::AssetRef<Engine::Sprite> Achievement::GetIconByState(AchievementState s) const {
    if (!AchievementDefinition) return nullptr;
    if (s == AchievementState::locked) return AchievementDefinition->Icon;
    const AchievementGoal* goal = GoalAt(Index(s) - 1);
    // A tier without its own icon shows the definition's.
    return goal && goal->Icon ? goal->Icon : AchievementDefinition->Icon;
}

std::string Achievement::GetDescriptionByState(AchievementState s) const {
    const AchievementGoal* goal = s == AchievementState::locked ? nullptr : GoalAt(Index(s) - 1);
    return goal ? goal->Description : std::string();
}

std::int32_t Achievement::GetGoalByState(AchievementState s) const {
    const AchievementGoal* goal = s == AchievementState::locked ? nullptr : GoalAt(Index(s) - 1);
    return goal ? goal->Goal : 0;
}

std::int32_t Achievement::GetNextGoal() const {
    if (State == AchievementState::gold) return progress_;
    const AchievementGoal* goal = GoalAt(Index(State));
    return goal ? goal->Goal : 0;
}

std::string Achievement::GetNextDescription() const {
    // At gold the index is 3, one past the last goal, so it is held at 2.
    const AchievementGoal* goal = GoalAt(std::min(Index(State), AchievementDefinition::TIER_COUNT - 1));
    return goal ? goal->Description : std::string();
}

std::int32_t Achievement::GetNextReward() const {
    if (State == AchievementState::gold) return -1;
    const AchievementGoal* goal = GoalAt(Index(State));
    return goal ? goal->Reward : 0;
}

void Achievement::ResetProgress() {
    progress_ = 0;
    State = AchievementState::locked;
    BadgeVisible = false;
}

void Achievement::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    const std::int32_t progress = stream.ReadInt32();
    const std::uint8_t state = stream.ReadByte();
    const bool badge = stream.ReadBool();
    if (state > Index(AchievementState::gold))
        throw Helpers::DataPersistence::DamagedFileError("achievement state " + std::to_string(state) +
                                                         " is not a tier (0 to 3)");
    // Assigned only after all three reads and the state check, so a throw leaves the achievement
    // as it was.
    progress_ = progress;
    State = static_cast<AchievementState>(state);
    BadgeVisible = badge;
}

void Achievement::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(progress_);
    stream.WriteByte(static_cast<std::uint8_t>(State));
    stream.WriteBool(BadgeVisible);
}

}  // namespace KorVane::Achievements

/*
 * Works out an objective's progress as a fraction of its goal.
 */
#include "framework/Quests/QuestObjective.h"

namespace KorVane::Quests {

float QuestObjective::GetProgress() const {
    if (Goal <= 0) return GoalReached() ? 1.0f : 0.0f;
    // Not capped: 6 of 4 gives 1.5.
    return static_cast<float>(Progress) / static_cast<float>(Goal);
}

}  // namespace KorVane::Quests

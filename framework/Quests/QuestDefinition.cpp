/*
 * Registers the definition's fields with the engine's reflection, pairing each name with its
 * member; a field added to the class needs its own entry here.
 */
#include "framework/Quests/QuestDefinition.h"

namespace KorVane::Quests {

BRAKMOR_REFLECT(QuestDefinition) {
    type.Field("Title", &QuestDefinition::Title)
        .Field("Icon", &QuestDefinition::Icon)
        .Field("Description", &QuestDefinition::Description)
        .Field("Objectives", &QuestDefinition::Objectives)
        .Field("DifficultyScore", &QuestDefinition::DifficultyScore)
        .Field("Reward", &QuestDefinition::Reward)
        .Field("RewardCurrency", &QuestDefinition::RewardCurrency);
}

}  // namespace KorVane::Quests

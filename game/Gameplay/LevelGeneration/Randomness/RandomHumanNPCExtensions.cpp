/*
 * Draws NPC templates from a weighted table within count and difficulty limits.
 * InitializeTemplates must run first, and again after a table is copied, because copies lose their
 * running sums. GetRandomTemplate then searches those sums and counts what it hands out.
 */
#include "game/Gameplay/LevelGeneration/Randomness/RandomHumanNPCExtensions.h"

#include "engine/core/Random.h"

namespace Brakmor::LevelGeneration {

// Level 10 with difficulty 50 gives 500 / 1000 + 100 = 100.5. The entry's own Probability plays no
// part here.
float RandomHumanNPCExtensions::CalculateProbabilityByLevelNumberAndDifficulty(int levelNumber, float difficulty) {
    float factor = static_cast<float>(levelNumber) * difficulty;
    factor = factor / 1000.0f;
    return factor + 100.0f;
}

void RandomHumanNPCExtensions::InitializeTemplates(std::span<RandomHumanNPC> items, int levelNumber) {
    float sum = 0;
    for (RandomHumanNPC& item : items) {
        float factor = item.Difficulty() * static_cast<float>(levelNumber);
        factor = factor / 1000.0f;
        factor = factor + 100.0f;
        // Probability 2, difficulty 200 and level 10 give 2 x (2 + 100) = 204.
        const float weight = item.Probability * factor;
        sum = sum + weight;
        item.sumOfProbability = sum;
        item.ResetTemplateInstantiatedCountInCellAndLevel();
    }
}

void RandomHumanNPCExtensions::InitializeTemplates(std::span<RandomHumanNPC> items) {
    float sum = 0;
    for (RandomHumanNPC& item : items) {
        sum = sum + item.Probability;
        item.sumOfProbability = sum;
        item.ResetTemplateInstantiatedCountInCellAndLevel();
    }
}

const Engine::Template* RandomHumanNPCExtensions::GetRandomTemplate(std::span<RandomHumanNPC> items,
                                                                    float maximumDifficulty) {
    if (items.empty()) return nullptr;
    const float total = items.back().sumOfProbability;
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass draws a new point, so a call uses one or two random values, which
        // matters for seeded levels.
        const float t = total * Engine::Random::Value();
        for (RandomHumanNPC& item : items) {
            // With weights 1 and 3 the sums are 1 and 4, so a point of 2.5 skips the first entry
            // and lands on the second.
            if (item.sumOfProbability < t) continue;
            if (!item.CanInstantiate()) continue;
            if (pass == 0 && item.Difficulty() > maximumDifficulty) continue;
            // Counted here, at the draw; callers must not count the same NPC again.
            item.WasInstantiated();
            return item.TemplateItem.target;
        }
    }
    return nullptr;
}

Engine::SceneObject* RandomHumanNPCExtensions::InstantiateRandomTemplate(std::span<RandomHumanNPC> items,
                                                                         Engine::SceneNode* parent) {
    const Engine::Template* t = GetRandomTemplate(items, DEFAULT_MAXIMUM_DIFFICULTY);
    return t ? Engine::Templates::Instantiate(*t, parent) : nullptr;
}

void RandomHumanNPCExtensions::ResetTemplatesInstantiatedCountInCell(std::span<RandomHumanNPC> items) {
    for (RandomHumanNPC& item : items) item.instanceCountInCell = 0;
}

void RandomHumanNPCExtensions::ResetTemplatesInstantiatedCountInCellAndLevel(std::span<RandomHumanNPC> items) {
    for (RandomHumanNPC& item : items) item.ResetTemplateInstantiatedCountInCellAndLevel();
}

}  // namespace Brakmor::LevelGeneration

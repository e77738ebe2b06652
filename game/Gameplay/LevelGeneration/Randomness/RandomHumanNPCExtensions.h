#pragma once
#include <span>

#include "engine/content/Templates.h"
#include "engine/math/Bounds.h"
#include "game/Gameplay/LevelGeneration/Randomness/RandomHumanNPC.h"

namespace Brakmor::LevelGeneration {

// Operations on a table of weighted NPC entries.
class RandomHumanNPCExtensions {
public:
    static constexpr float DEFAULT_MAXIMUM_DIFFICULTY = 500;

    // Cumulative weights Probability x (Difficulty x level / 1000 + 100), single precision in
    // that order; both counters zeroed.
    static void InitializeTemplates(std::span<RandomHumanNPC> items, int levelNumber);
    // The same with the plain Probability as weight.
    static void InitializeTemplates(std::span<RandomHumanNPC> items);
    static float CalculateProbabilityByLevelNumberAndDifficulty(int levelNumber, float difficulty);
    // Two passes from one drawn point each: the first honours the difficulty cap, the second
    // does not; the walk never goes back. Null when neither takes an entry.
    static const Engine::Template* GetRandomTemplate(std::span<RandomHumanNPC> items, float maximumDifficulty);
    static Engine::SceneObject* InstantiateRandomTemplate(std::span<RandomHumanNPC> items, Engine::SceneNode* parent);
    static void ResetTemplatesInstantiatedCountInCell(std::span<RandomHumanNPC> items);
    static void ResetTemplatesInstantiatedCountInCellAndLevel(std::span<RandomHumanNPC> items);
};

}  // namespace Brakmor::LevelGeneration

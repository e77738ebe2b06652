#pragma once
#include <cstdint>

#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"

namespace Brakmor::LevelGeneration {

// One weighted entry of an NPC table, with limits per cell and per level.
struct RandomHumanNPC {
    BRAKMOR_RECORD(RandomHumanNPC)

public:
    float Probability = 0;
    int32_t MaxInstancesInCell = 9999;
    int32_t MaxInstancesInLevel = 9999;
    Engine::TemplateRef TemplateItem;  // a human NPC template

    // Run time.
    float sumOfProbability = 0;
    int32_t instanceCountInCell = 0;
    int32_t instanceCountInLevel = 0;

    RandomHumanNPC() = default;
    // A copy takes the four editor fields; its weight and counters start at zero.
    RandomHumanNPC(const RandomHumanNPC& other);
    RandomHumanNPC& operator=(const RandomHumanNPC& other);
    RandomHumanNPC(RandomHumanNPC&&) noexcept = default;
    RandomHumanNPC& operator=(RandomHumanNPC&&) noexcept = default;

    // The template's Difficulty: the first "Difficulty" of its root's components, 0 without.
    float Difficulty() const;
    static float TemplateDifficulty(const Engine::Template& t);

    bool Randomize() const;
    bool CanInstantiate() const {
        return instanceCountInCell < MaxInstancesInCell && instanceCountInLevel < MaxInstancesInLevel;
    }
    void WasInstantiated() {
        ++instanceCountInCell;
        ++instanceCountInLevel;
    }
    void ResetTemplateInstantiatedCountInCellAndLevel() { instanceCountInCell = instanceCountInLevel = 0; }
};

}  // namespace Brakmor::LevelGeneration

#pragma once
#include <vector>

#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"
#include "game/Gameplay/Level/SpawnType.h"
#include "game/Gameplay/LevelGeneration/ChunkTemplate.h"
#include "game/Gameplay/LevelGeneration/Randomness/RandomHumanNPC.h"

namespace Brakmor::LevelGeneration {

// The scene's catalogue of what a level is built from: the chunk templates and the weighted
// tables of allied soldiers, civilians and enemy soldiers.
class TemplateLibrary : public KorVane::Helpers::SingletonOnlyManualCreationAllowed<TemplateLibrary> {
    BRAKMOR_REFLECTED(TemplateLibrary, Engine::Component)

public:
    std::vector<RandomHumanNPC> Players;
    std::vector<RandomHumanNPC> Civilians;
    std::vector<RandomHumanNPC> Enemies;
    std::vector<Engine::TemplateRef> ChunkTemplates;

    // Weights for the level, counters zeroed, chunk counters and bounds reset.
    void Initialize(int levelNumber);
    void ResetTemplatesInstantiatedCountInCell();
    // Null when the table yields nothing.
    const Engine::Template* GetRandomHumanNPC(SpawnType spawnType, float maximumDifficulty);

    std::vector<ChunkTemplate>& ChunkTemplateList();
    // Copies of every civilian and enemy entry with counters of their own.
    std::vector<RandomHumanNPC>& AnyHumanSpawnTemplates() { return anyHumanSpawnTemplates_; }

    // Built at creation; again after the tables change in code.
    void RebuildAnyHumanSpawnTemplates();

    void OnCreate() override;

private:
    std::vector<RandomHumanNPC> anyHumanSpawnTemplates_;
    std::vector<ChunkTemplate> chunkTemplates_;
    bool chunkTemplatesRead_ = false;
};

}  // namespace Brakmor::LevelGeneration

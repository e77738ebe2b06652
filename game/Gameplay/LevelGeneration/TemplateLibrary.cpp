/*
 * Holds the spawn tables and chunk templates of a level and draws random human templates from
 * them. OnCreate merges civilians and enemies into a fourth table, Initialize prepares all four
 * for a level number and resets the chunk settings, and GetRandomHumanNPC then picks a table by
 * spawn type. The merged table consists of copies, so preparing or resetting the source tables
 * does not reach it and each such step is repeated on it.
 */
#include "game/Gameplay/LevelGeneration/TemplateLibrary.h"

#include "game/Gameplay/LevelGeneration/Randomness/RandomHumanNPCExtensions.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(TemplateLibrary) {
    type.Field("Players", &TemplateLibrary::Players);
    type.Field("Civilians", &TemplateLibrary::Civilians);
    type.Field("Enemies", &TemplateLibrary::Enemies);
    type.Field("ChunkTemplates", &TemplateLibrary::ChunkTemplates);
}

void TemplateLibrary::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    RebuildAnyHumanSpawnTemplates();
}

void TemplateLibrary::RebuildAnyHumanSpawnTemplates() {
    // Cleared first so that a rebuild replaces the copies instead of appending a second set.
    anyHumanSpawnTemplates_.clear();
    anyHumanSpawnTemplates_.reserve(Civilians.size() + Enemies.size());
    for (const RandomHumanNPC& entry : Civilians) anyHumanSpawnTemplates_.emplace_back(entry);
    for (const RandomHumanNPC& entry : Enemies) anyHumanSpawnTemplates_.emplace_back(entry);
}

std::vector<ChunkTemplate>& TemplateLibrary::ChunkTemplateList() {
    // Converted on first use and then kept, so later edits to ChunkTemplates do not show up here.
    // The flag marks the work as done even when the result is empty.
    if (!chunkTemplatesRead_) {
        chunkTemplates_ = ChunkTemplate::FromList(ChunkTemplates);
        chunkTemplatesRead_ = true;
    }
    return chunkTemplates_;
}

void TemplateLibrary::Initialize(int levelNumber) {
    RandomHumanNPCExtensions::InitializeTemplates(Players, levelNumber);
    RandomHumanNPCExtensions::InitializeTemplates(Civilians, levelNumber);
    RandomHumanNPCExtensions::InitializeTemplates(Enemies, levelNumber);
    RandomHumanNPCExtensions::InitializeTemplates(anyHumanSpawnTemplates_, levelNumber);
    // The conversion happens here at the latest, and the reference makes the resets act on the
    // kept list.
    for (ChunkTemplate& t : ChunkTemplateList()) {
        t.Settings().ResetTemplateInstantiated();
        t.Settings().CalculateBounds();
    }
}

void TemplateLibrary::ResetTemplatesInstantiatedCountInCell() {
    RandomHumanNPCExtensions::ResetTemplatesInstantiatedCountInCell(Players);
    RandomHumanNPCExtensions::ResetTemplatesInstantiatedCountInCell(Civilians);
    RandomHumanNPCExtensions::ResetTemplatesInstantiatedCountInCell(Enemies);
    RandomHumanNPCExtensions::ResetTemplatesInstantiatedCountInCell(anyHumanSpawnTemplates_);
}

const Engine::Template* TemplateLibrary::GetRandomHumanNPC(SpawnType spawnType, float maximumDifficulty) {
    switch (spawnType) {
        case SpawnType::Player: return RandomHumanNPCExtensions::GetRandomTemplate(Players, maximumDifficulty);
        case SpawnType::Civilian: return RandomHumanNPCExtensions::GetRandomTemplate(Civilians, maximumDifficulty);
        case SpawnType::Enemy: return RandomHumanNPCExtensions::GetRandomTemplate(Enemies, maximumDifficulty);
        // Any type besides the three above draws from the merged table.
        default: return RandomHumanNPCExtensions::GetRandomTemplate(anyHumanSpawnTemplates_, maximumDifficulty);
    }
}

}  // namespace Brakmor::LevelGeneration

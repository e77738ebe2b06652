/*
 * Answers for both the level director and the gameplay manager roles, and turns a load call into
 * level generation. LoadLevel stores the number and passes on to RestartLevel, which gives the
 * stored number to the generator, so a restart builds the last loaded level again. OnDestroy
 * undoes the two registrations of OnCreate in reverse order.
 */
#include "game/Gameplay/Level/StandInLevelDirector.h"

#include "engine/core/Log.h"
#include "framework/Gameplay/GameManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

namespace Brakmor {

BRAKMOR_REFLECT(StandInLevelDirector) {
    type.Field("LevelGenerator", &StandInLevelDirector::LevelGenerator);
    type.Field("Sunlight", &StandInLevelDirector::Sunlight);
    type.Field("StartLevel", &StandInLevelDirector::StartLevel);
}

void StandInLevelDirector::OnCreate() {
    ILevelDirector::Register(*this);
    if (auto* manager = KorVane::Gameplay::GameManager::Instance()) manager->RegisterGameplayManager(*this);
}

// A LoadLevel that arrived before the first frame has set loaded_, so the level is not generated
// twice.
void StandInLevelDirector::OnStart() {
    if (!loaded_ && !KorVane::Gameplay::GameManager::Instance()) LoadLevel(StartLevel);
}

void StandInLevelDirector::OnDestroy() {
    if (auto* manager = KorVane::Gameplay::GameManager::Instance()) manager->UnregisterGameplayManager(*this);
    ILevelDirector::Unregister(*this);
}

// loaded_ is set before generating and stays set even when RestartLevel finds no generator.
void StandInLevelDirector::LoadLevel(int levelNumber) {
    levelNumber_ = levelNumber;
    loaded_ = true;
    RestartLevel();
}

void StandInLevelDirector::RestartLevel() {
    LevelGeneration::LevelGenerator* generator = LevelGenerator.Get();
    if (!generator) {
        Engine::Log::Error("StandInLevelDirector '" + Owner().Name() + "' has no LevelGenerator");
        return;
    }
    generator->GenerateLevel(levelNumber_);
}

LevelGeneration::Cell* StandInLevelDirector::CurrentCell() const { return currentCell_.Get(); }

void StandInLevelDirector::SetCurrentCell(LevelGeneration::Cell* cell) { currentCell_ = cell; }

// Null both when no sunlight is assigned and when its controller has no day time, so callers must
// test the result.
KorVane::Gameplay::DayTime* StandInLevelDirector::LevelDayTime() const {
    const KorVane::Gameplay::DayNightCycleController* sunlight = Sunlight.Get();
    return sunlight ? sunlight->DayTime.Get() : nullptr;
}

}  // namespace Brakmor

#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Gameplay/DayNightCycleController.h"
#include "framework/Gameplay/IGameplayManager.h"
#include "game/Gameplay/Level/ILevelDirector.h"

namespace Brakmor {

namespace LevelGeneration {
class LevelGenerator;
}

// Stands in the gameplay scene until the level director exists: registers with the game
// manager, and on its load-level call has the level generated. Nothing else of play runs.
// With no game manager (the scene loaded on its own) it generates StartLevel on its first frame.
class StandInLevelDirector : public Engine::Component, public KorVane::Gameplay::IGameplayManager, public ILevelDirector {
    BRAKMOR_REFLECTED(StandInLevelDirector, Engine::Component)

public:
    Engine::Ref<LevelGeneration::LevelGenerator> LevelGenerator;
    Engine::Ref<KorVane::Gameplay::DayNightCycleController> Sunlight;
    int StartLevel = 1;

    int ExecutionOrder() const override { return -2; }

    // IGameplayManager
    void LoadLevel(int levelNumber) override;
    void RestartLevel() override;
    Engine::SceneNode* GetSpawnParent() override { return &Node(); }
    KorVane::Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider&) override { return nullptr; }
    void PauseGameplayRequested() override {}
    KorVane::Helpers::SharedParticleSystem* GetSharedParticleSystem(int) override { return nullptr; }

    // ILevelDirector
    int LevelNumber() const override { return levelNumber_; }
    LevelGeneration::Cell* CurrentCell() const override;
    void SetCurrentCell(LevelGeneration::Cell* cell) override;
    KorVane::Gameplay::DayTime* LevelDayTime() const override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int levelNumber_ = 0;
    bool loaded_ = false;
    Engine::Ref<LevelGeneration::Cell> currentCell_;
};

}  // namespace Brakmor

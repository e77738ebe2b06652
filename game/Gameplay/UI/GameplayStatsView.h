#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Gameplay/Player/GameplayStats.h"
#include "game/Gameplay/UI/EnemiesCounter.h"
#include "game/Gameplay/UI/IPlayerRecords.h"

namespace Brakmor {

// Nine kill badges: enemy, civilian and own humans, vehicles and structures.
class GameplayStatsView : public Engine::Component {
    BRAKMOR_REFLECTED(GameplayStatsView, Engine::Component)

public:
    Engine::Ref<EnemiesCounter> EnemyHumansKilled;
    Engine::Ref<EnemiesCounter> EnemyVehiclesKilled;
    Engine::Ref<EnemiesCounter> EnemyStructuresKilled;
    Engine::Ref<EnemiesCounter> CivilianHumansKilled;
    Engine::Ref<EnemiesCounter> CivilianVehiclesKilled;
    Engine::Ref<EnemiesCounter> CivilianStructuresKilled;
    Engine::Ref<EnemiesCounter> PlayerHumansKilled;
    Engine::Ref<EnemiesCounter> PlayerVehiclesKilled;
    Engine::Ref<EnemiesCounter> PlayerStructuresKilled;

    void UpdateUI(const KillTable& kills);
    void UpdateUI(const GameplayStats& stats) { UpdateUI(KillsOf(stats)); }

    // Counters past the int range show as the largest int.
    static KillTable KillsOf(const GameplayStats& stats);
};

}  // namespace Brakmor

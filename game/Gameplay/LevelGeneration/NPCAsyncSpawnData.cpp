/*
 * Reserves the spawn point while the record is being built, so no record exists without its
 * reservation.
 */
#include "game/Gameplay/LevelGeneration/NPCAsyncSpawnData.h"

#include "game/Gameplay/Level/NPCSpawnPoint.h"

namespace Brakmor::LevelGeneration {

NPCAsyncSpawnData::NPCAsyncSpawnData(const Engine::Template* t, NPCSpawnPoint& point)
    : npcTemplate(t), spawnPoint(&point) {
    point.ReserveForSpawn(t);
}

}  // namespace Brakmor::LevelGeneration

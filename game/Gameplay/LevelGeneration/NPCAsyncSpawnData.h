#pragma once
#include "engine/core/Ref.h"

namespace Engine {
class Template;
}
namespace Brakmor {
class NPCSpawnPoint;
}

namespace Brakmor::LevelGeneration {

// A prepared spawn: the point counts as reserved from preparation until the NPC exists.
struct NPCAsyncSpawnData {
    const Engine::Template* npcTemplate = nullptr;
    Engine::Ref<NPCSpawnPoint> spawnPoint;

    NPCAsyncSpawnData(const Engine::Template* t, NPCSpawnPoint& point);
};

}  // namespace Brakmor::LevelGeneration

/*
 * Decides whether a spawn point stays in the level and creates NPCs at it. On creation the point
 * copies the allowed teams from the current cell's chunk area, then either switches itself off or
 * registers. Later spawn requests are checked against that copy. The first SpawnNPC picks a
 * template from the library and hands it to the second, which builds and sets up the NPC.
 */
#include "game/Gameplay/Level/NPCSpawnPoint.h"

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/TemplateLibrary.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor {

using LevelGeneration::AllowedNPCTeams;

BRAKMOR_REFLECT(NPCSpawnPoint) {
    type.Field("RotationLimits", &NPCSpawnPoint::RotationLimits);
    type.Field("IsNPCAllowedToMove", &NPCSpawnPoint::IsNPCAllowedToMove);
}

namespace {
// True when the two share at least one bit, so None never matches.
bool Has(AllowedNPCTeams teams, AllowedNPCTeams flag) {
    return (static_cast<std::uint8_t>(teams) & static_cast<std::uint8_t>(flag)) != 0;
}
}  // namespace

bool NPCSpawnPoint::IsAllowedIn(WaypointType type, AllowedNPCTeams teams) {
    switch (type) {
        case WaypointType::SpawnPlayer: return Has(teams, AllowedNPCTeams::Player);
        case WaypointType::SpawnCivilian: return Has(teams, AllowedNPCTeams::Civilian);
        case WaypointType::SpawnEnemy: return Has(teams, AllowedNPCTeams::Enemy);
        // Any non-empty set will do, even one that allows just the player. CanSpawnNPC is
        // stricter: for SpawnType::Any it needs enemies or civilians, so such a point stays active
        // but refuses that request.
        case WaypointType::SpawnAny: return teams != AllowedNPCTeams::None;
        default: return false;
    }
}

// Reads the director's current cell, so that cell must be set before its points are created.
void NPCSpawnPoint::OnCreate() {
    GameplayManager* director = GameplayManager::Instance();
    if (!director) return;
    const LevelGeneration::Cell* cell = director->CurrentCell();
    // Outside a cell the point registers without a team check and its teams keep their value, None
    // by default. CanSpawnNPC then refuses each type until SetAllowedTeams is called.
    if (!cell) {
        director->RegisterWaypoint(*this);
        return;
    }
    allowedNPCTeams_ = cell->CurrentChunkArea().AllowedNPCTeams;
    if (!IsAllowedIn(Type, allowedNPCTeams_)) {
        Owner().SetActive(false);
        return;
    }
    RegisterWithDirector();
}

bool NPCSpawnPoint::CanSpawnNPC(SpawnType spawnType) const {
    switch (spawnType) {
        case SpawnType::Any:
            return Has(allowedNPCTeams_, AllowedNPCTeams::Enemy) || Has(allowedNPCTeams_, AllowedNPCTeams::Civilian);
        case SpawnType::Player: return Has(allowedNPCTeams_, AllowedNPCTeams::Player);
        case SpawnType::Civilian: return Has(allowedNPCTeams_, AllowedNPCTeams::Civilian);
        case SpawnType::Enemy: return Has(allowedNPCTeams_, AllowedNPCTeams::Enemy);
    }
    return false;
}

NPC* NPCSpawnPoint::SpawnNPC(SpawnType spawnType, LevelGeneration::Cell& cell, bool reserve, float targetDifficulty,
                             float levelChallenge) {
    if (!CanSpawnNPC(spawnType)) return nullptr;
    LevelGeneration::TemplateLibrary* library = LevelGeneration::TemplateLibrary::Instance();
    if (!library) return nullptr;
    return SpawnNPC(library->GetRandomHumanNPC(spawnType, targetDifficulty), cell, reserve, levelChallenge);
}

// Does not check the allowed teams; a caller that passes its own template bypasses CanSpawnNPC. A
// null template, including one from the library, gives no NPC.
NPC* NPCSpawnPoint::SpawnNPC(const Engine::Template* npcTemplate, LevelGeneration::Cell& cell, bool reserve,
                             float levelChallenge) {
    if (!npcTemplate) return nullptr;
    const float yaw = Engine::Random::Range(RotationLimits.x, RotationLimits.y);
    // Multiplied on the right, the yaw turns the NPC about the point's own up axis. With the
    // default limits it faces up to 45 degrees to either side of the point's direction.
    const Engine::Quaternion rotation = Node().Rotation() * Engine::Quaternion::AngleAxis(yaw, Engine::Vector3::Up());
    Engine::SceneObject* object = Engine::Templates::Instantiate(*npcTemplate, &Node(), Node().Position(), rotation);
    if (!object) return nullptr;
    NPC* npc = object->GetComponent<NPC>();
    if (!npc) {
        Engine::Log::Error("spawn template '" + npcTemplate->Name() + "' made an object without an NPC");
        // The object is already in the scene below this point, so it is removed before reporting
        // failure.
        Engine::World::Current().DestroyImmediate(*object);
        return nullptr;
    }
    // These values are set after Instantiate returns, so code that runs during instantiation
    // cannot rely on them.
    npc->SetCell(&cell);
    // Sets both ends of the link, so the point knows its NPC and the NPC its waypoint.
    if (reserve) {
        SetReservedBy(npc);
        npc->SetCurrentWaypointField(this);
    }
    npc->SetMovementAllowed(IsNPCAllowedToMove);
    npc->SetLevelChallenge(levelChallenge);
    return npc;
}

}  // namespace Brakmor

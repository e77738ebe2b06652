/*
 * Keeps who holds a marker and on which floor it stands. OnCreate registers the point with the
 * director and reads its floor from the director's current cell; IsGrounded later relies on that
 * floor. A hold is either a live NPC or a promise to a spawn, and SetReservedBy turns the second
 * into the first.
 */
#include "game/Gameplay/Level/Waypoint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor {

BRAKMOR_REFLECT(Waypoint) {
    type.Field("Type", &Waypoint::Type);
    type.Field("AllowedStance", &Waypoint::AllowedStance);
}

void Waypoint::OnCreate() { RegisterWithDirector(); }

// With no director or no current cell floorLevel_ stays 0, which IsGrounded treats as grounded.
void Waypoint::RegisterWithDirector() {
    GameplayManager* director = GameplayManager::Instance();
    if (!director) return;
    director->RegisterWaypoint(*this);
    if (const LevelGeneration::Cell* cell = director->CurrentCell())
        floorLevel_ = cell->CalculateFloorLevel(Node().Position().y);
}

bool Waypoint::Reserve(Engine::SceneObject* object) {
    NPC* npc = object ? object->GetComponent<NPC>() : nullptr;
    return npc ? Reserve(npc) : false;
}

// An NPC that already holds the point is also refused when it asks again.
bool Waypoint::Reserve(NPC* npc) {
    if (IsReserved() && npc) return false;
    SetReservedBy(npc);
    return true;
}

void Waypoint::SetReservedBy(NPC* npc) {
    reservedBy_ = npc;
    pendingSpawn_ = nullptr;
}

// None matches only a point without a holder; if a spawn is promised, the promise stays and the
// answer is false.
bool Waypoint::Unreserve(NPC* npc) {
    if (ReservedBy() != npc) return false;
    // A free point released by none: nothing held it, nothing to clear but a promise.
    if (npc || !pendingSpawn_) {
        reservedBy_.Reset();
        return true;
    }
    return false;
}

bool Waypoint::IsGrounded(float maxDistance) const {
    if (floorLevel_ == 0) return true;
    const GameplayManager* director = GameplayManager::Instance();
    const std::uint32_t mask = director ? director->OcclusionLayers : Engine::AllLayers;
    Engine::RaycastHit hit;
    // The ray starts 0.01 above the marker, so a floor exactly at its height still lies below the
    // origin.
    return Engine::World::Current().System<Engine::PhysicsWorld>().Raycast(
        Node().Position() + Engine::Vector3{0, 0.01f, 0}, Engine::Vector3{0, -1, 0}, hit,
        Engine::QueryFilter{mask, Engine::QueryTriggers::Ignore, maxDistance});
}

}  // namespace Brakmor

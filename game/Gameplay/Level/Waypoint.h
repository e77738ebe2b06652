#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Gameplay/Level/WaypointType.h"

namespace Engine {
class Template;
}

namespace Brakmor {

class NPC;

// A marker in a chunk: a hideout, cover or escape point (spawn points derive from it). One NPC
// holds it at a time; a destroyed holder counts as none, so its reservation lapses with it.
class Waypoint : public Engine::Component {
    BRAKMOR_REFLECTED(Waypoint, Engine::Component)

public:
    WaypointType Type = WaypointType::Hideout;
    // Every stance by default.
    Stance AllowedStance = static_cast<Stance>(255);

    NPC* ReservedBy() const { return reservedBy_.Get(); }
    // Held by an NPC, or promised to a spawn that has not happened yet.
    bool IsReserved() const { return ReservedBy() != nullptr || pendingSpawn_ != nullptr; }
    int FloorLevel() const { return floorLevel_; }

    // False when the object carries no NPC.
    virtual bool Reserve(Engine::SceneObject* object);
    // False when held and npc is not none; none clears any reservation.
    virtual bool Reserve(NPC* npc);
    // Only the holder releases the point.
    virtual bool Unreserve(NPC* npc);
    // Always on the ground floor; above it, a ray straight down against the occlusion layers.
    virtual bool IsGrounded(float maxDistance) const;

    // Held for a prepared spawn of `npcTemplate` until the NPC exists.
    void ReserveForSpawn(const Engine::Template* npcTemplate) { pendingSpawn_ = npcTemplate; }
    // The spawned NPC takes the point over from its template.
    void SetReservedBy(NPC* npc);

    void OnCreate() override;

protected:
    // Registers with the director and takes the floor of the cell being built.
    void RegisterWithDirector();

    int floorLevel_ = 0;

private:
    Engine::Ref<NPC> reservedBy_;
    const Engine::Template* pendingSpawn_ = nullptr;
};

}  // namespace Brakmor

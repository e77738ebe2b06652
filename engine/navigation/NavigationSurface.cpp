/*
 * Turns the scenery inside a world-aligned box into triangles and passes them, with the bake
 * settings, to the NavigationWorld system, which keeps the resulting mesh. The component itself
 * holds settings only, so a changed field has no effect until the next Bake. Clear drops the mesh
 * the world holds, whichever surface baked it.
 */
#include "engine/navigation/NavigationSurface.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

BRAKMOR_REFLECT(NavigationSurface) { NavigationSurface::DeclareFields(type); }

void NavigationSurface::DeclareFields(TypeBuilder<NavigationSurface>& type) {
    type.Field("Centre", &NavigationSurface::centre_)
        .Field("Size", &NavigationSurface::size_)
        .Field("LayerMask", &NavigationSurface::layerMask_)
        .Field("AgentRadius", &NavigationSurface::agentRadius_)
        .Field("AgentHeight", &NavigationSurface::agentHeight_)
        .Field("MaxClimb", &NavigationSurface::maxClimb_)
        .Field("MaxSlope", &NavigationSurface::maxSlope_)
        .Field("CellSize", &NavigationSurface::cellSize_)
        .Field("CellHeight", &NavigationSurface::cellHeight_)
        .Field("TileSize", &NavigationSurface::tileSize_);
}

bool NavigationSurface::Bake() {
    NavigationBakeSettings s;
    // Only the node's position counts; its rotation does not turn the box.
    s.centre = Node().Position() + centre_;
    s.size = size_;
    s.agentRadius = agentRadius_;
    s.agentHeight = agentHeight_;
    s.maxClimb = maxClimb_;
    s.maxSlope = maxSlope_;
    s.cellSize = cellSize_;
    s.cellHeight = cellHeight_;
    s.tileSize = tileSize_;
    s.layerMask = layerMask_;

    std::vector<Collider*> colliders;
    PhysicsWorld& physics = World::Current().System<PhysicsWorld>();
    physics.SyncTransforms();  // scenery placed this frame is not stepped yet
    // Size is the full extent, so half goes each way: the default 100, 20, 100 reaches 50, 10 and
    // 50 from the centre.
    physics.CollidersInBox(s.centre - s.size * 0.5f, s.centre + s.size * 0.5f, colliders);
    std::vector<float> vertices;
    std::vector<int> triangles;
    for (Collider* c : colliders) {
        if (c->IsTrigger() || !((c->LayerBit() & layerMask_))) continue;
        if (const RigidBody* b = c->Body(); b && !b->IsKinematic()) continue;
        c->AppendTriangles(vertices, triangles);
    }
    // Finding no geometry also removes the mesh already in place, whereas a bake that fails
    // further down leaves it, since NavigationWorld::Bake returns before touching it.
    if (triangles.empty()) {
        Log::Warning("NavigationSurface '" + Owner().Name() + "': no static geometry inside the box");
        World::Current().System<NavigationWorld>().Clear();
        return false;
    }
    return World::Current().System<NavigationWorld>().Bake(s, vertices, triangles);
}

void NavigationSurface::Clear() { World::Current().System<NavigationWorld>().Clear(); }

}  // namespace Engine

/*
 * Keeps one box in the tile cache in step with the node, so the navigation mesh is cut around it.
 * ref_ holds the cache's handle, and zero means no box is placed. Apply adds a box only when there
 * is none and Remove clears the handle, so any change is made by calling Remove and then Apply.
 */
#include "engine/navigation/NavigationObstacle.h"

#include <cmath>
#include <numbers>

#include <DetourTileCache.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

BRAKMOR_REFLECT(NavigationObstacle) { NavigationObstacle::DeclareFields(type); }

void NavigationObstacle::DeclareFields(TypeBuilder<NavigationObstacle>& type) {
    type.Field("Carve", &NavigationObstacle::carve_)
        .Field("Size", &NavigationObstacle::size_)
        .Field("Centre", &NavigationObstacle::centre_);
}

void NavigationObstacle::SetCarving(bool carve) {
    if (carve == carve_) return;
    carve_ = carve;
    if (!world_) return;
    if (carve_)
        Apply();
    else
        Remove();
}

void NavigationObstacle::SetSize(Vector3 size) {
    size_ = size;
    // A placed box cannot be resized, and Apply returns early while ref_ is set, so the old box
    // must go first.
    Remove();
    Apply();
}

void NavigationObstacle::SetCentre(Vector3 centre) {
    centre_ = centre;
    Remove();
    Apply();
}

void NavigationObstacle::OnEnable() {
    world_ = &World::Current().System<NavigationWorld>();
    world_->Register(*this);
}

void NavigationObstacle::OnDisable() {
    if (!world_) return;
    world_->Unregister(*this);
    world_ = nullptr;
}

void NavigationObstacle::Apply() {
    if (!world_ || !carve_ || ref_) return;
    dtTileCache* cache = world_->TileCache();
    if (!cache) return;
    // Remembered so that Sync can tell when the node has moved.
    appliedPosition_ = Node().Position();
    appliedRotation_ = Node().Rotation();
    const Vector3 c = Node().TransformPoint(centre_);
    const Vector3 s = Node().LossyScale();
    // Half extents, made positive so that a mirrored scale still gives a valid box: size 2 at
    // scale -3 gives 3.
    const float half[3] = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f,
                           std::fabs(size_.z * s.z) * 0.5f};
    const float centre[3] = {c.x, c.y, c.z};
    // Heading about the vertical axis: the tile cache turns the box so its local z runs along (sin, cos).
    const Vector3 f = appliedRotation_ * Vector3::Forward();
    // Only the heading is kept; pitch and roll are dropped. Facing along x gives f = (1, 0, 0), a
    // quarter turn.
    const float yaw = Engine::Math::Atan2(f.x, f.z);
    dtObstacleRef ref = 0;
    if (dtStatusFailed(cache->addBoxObstacle(centre, half, yaw, &ref))) {
        // The request queue is full: settle it and try once more.
        world_->UpdateObstacles();
        if (dtStatusFailed(cache->addBoxObstacle(centre, half, yaw, &ref))) {
            Log::Warning("NavigationObstacle '" + Owner().Name() + "': no room for another obstacle");
            return;
        }
    }
    ref_ = ref;
}

void NavigationObstacle::Remove() {
    if (!ref_ || !world_) return;
    if (dtTileCache* cache = world_->TileCache()) {
        // Removals go through the same limited queue as additions, hence the same flush and second
        // try.
        if (dtStatusFailed(cache->removeObstacle(ref_))) {
            world_->UpdateObstacles();
            cache->removeObstacle(ref_);
        }
    }
    ref_ = 0;
}

// Drops the handle without telling the cache, so a later Apply places a new box.
void NavigationObstacle::Forget() { ref_ = 0; }

// Re-carves after any exact change in position or rotation. Apply also runs when nothing moved,
// which retries a box that found no room before.
void NavigationObstacle::Sync() {
    if (!carve_) return;
    if (ref_ && (!(Node().Position() == appliedPosition_) || !(Node().Rotation() == appliedRotation_))) Remove();
    Apply();
}

}  // namespace Engine

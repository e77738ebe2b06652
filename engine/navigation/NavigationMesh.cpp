/*
 * Static front for the current World's NavigationWorld: both queries look that system up on every
 * call and pass arguments and result straight through.
 */
#include "engine/navigation/NavigationMesh.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

bool NavigationMesh::CalculatePath(Vector3 from, Vector3 to, NavigationPath& path) {
    return World::Current().System<NavigationWorld>().CalculatePath(from, to, path);
}

bool NavigationMesh::SamplePosition(Vector3 point, NavigationHit& hit, float maxDistance) {
    return World::Current().System<NavigationWorld>().SamplePosition(point, hit, maxDistance);
}

}  // namespace Engine

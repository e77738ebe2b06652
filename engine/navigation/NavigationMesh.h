#pragma once
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationHit.h"
#include "engine/navigation/NavigationPath.h"

namespace Engine {

// Queries on the current navigation mesh (NavigationWorld of the running World).
class NavigationMesh {
public:
    // Straight-line corners from `from` to `to`, both snapped to the mesh (up to 2 m across,
    // 3 m up or down). True for a complete or partial path; false, with status Invalid, when
    // either end is off the mesh or there is no mesh.
    static bool CalculatePath(Vector3 from, Vector3 to, NavigationPath& path);
    // The mesh point nearest `point` if it lies within `maxDistance`.
    static bool SamplePosition(Vector3 point, NavigationHit& hit, float maxDistance);
};

}  // namespace Engine

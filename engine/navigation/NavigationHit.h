#pragma once
#include "engine/math/Vector3.h"

namespace Engine {

// Nearest point on the mesh, from NavigationMesh::SamplePosition.
struct NavigationHit {
    Vector3 position;
    float distance = 0;  // from the queried point, metres
};

}  // namespace Engine

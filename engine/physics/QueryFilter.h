#pragma once
#include <cstdint>
#include <limits>

#include "engine/physics/RaycastHit.h"

namespace Engine {

// Which colliders a physics query considers: those on a layer of the mask, triggers or not,
// and (for rays) up to the distance in metres.
struct QueryFilter {
    uint32_t layerMask = AllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    float maxDistance = std::numeric_limits<float>::infinity();
};

}  // namespace Engine

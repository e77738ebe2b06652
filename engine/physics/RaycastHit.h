#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class RigidBody;

// Whether trigger colliders take part in a query.
enum class QueryTriggers : uint8_t { Ignore, Collide };

inline constexpr uint32_t AllLayers = 0xffffffffu;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;  // metres from the ray's origin
    Collider* collider = nullptr;
    RigidBody* Body() const;  // the collider's attached body, or null
};

}  // namespace Engine

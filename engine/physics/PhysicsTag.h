#pragma once
#include <cstdint>

namespace Engine {

class Collider;
class RigidBody;

// The one user pointer every Bullet collision object and collider shape carries: which of
// our components it stands for, plus what the pair filter needs. Bodies' objects carry
// Kind::Body; colliders' own objects (static colliders, triggers) and every collider shape
// carry Kind::Collider.
struct PhysicsTag {
    enum class Kind : uint8_t { Collider, Body };
    Kind kind;
    Collider* collider = nullptr;
    RigidBody* body = nullptr;  // for a collider's own object: the body it rides on, if any
    uint32_t layers = 0;        // layer bits of the colliders in the object
    uint32_t collidesWith = 0;  // union of their layers' collision masks
    bool dynamic = false;       // a non-kinematic body
    bool trigger = false;
};

}  // namespace Engine

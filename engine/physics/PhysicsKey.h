#pragma once

namespace Engine {

// Opens the few calls only the physics world makes on colliders and bodies (settling,
// following their nodes, hearing of world-wide changes), without opening their fields.
class PhysicsKey {
    friend class PhysicsWorld;
    PhysicsKey() = default;
};

}  // namespace Engine

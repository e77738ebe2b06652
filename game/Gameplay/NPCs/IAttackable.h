#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Brakmor {

// Anything an NPC can aim at: the helicopter, every NPC and every destructible.
class IAttackable {
public:
    virtual bool IsAlive() const = 0;
    // Compared with what a sight ray met.
    virtual Engine::SceneObject& AttackableObject() const = 0;
    virtual Engine::Vector3 GetAttackPosition() const = 0;
    // For aim lead.
    virtual Engine::Vector3 GetVelocity() const = 0;
    virtual Engine::Bounds GetBounds() const = 0;

protected:
    ~IAttackable() = default;
};

}  // namespace Brakmor

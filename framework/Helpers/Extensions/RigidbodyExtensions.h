#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace Engine {
class RigidBody;
}

// Pushes with an optional random spin; the spin's x, y and z are drawn in that order from
// the global generator.
class RigidbodyExtensions {
public:
    static void AddExplosionForce(Engine::RigidBody& body, float explosionForce, Engine::Vector3 position,
                                  float explosionRadius, float upwardsModifier = 0,
                                  Engine::ForceMode mode = Engine::ForceMode::Impulse, float spinningStrength = 0);
    static void AddForceAtPosition(Engine::RigidBody& body, Engine::Vector3 pushingForce, Engine::Vector3 position,
                                   float upwardsModifier = 0, Engine::ForceMode mode = Engine::ForceMode::Impulse,
                                   float spinningStrength = 0);

private:
    static void AddRandomSpin(Engine::RigidBody& body, Engine::ForceMode mode, float spinningStrength);
};

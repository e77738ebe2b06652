/*
 * Pushes a body and then passes it to one shared step that adds a random torque in the same force
 * mode. With the default spinning strength of 0 that step draws no random numbers, so the global
 * generator does not advance.
 */
#include "framework/Helpers/Extensions/RigidbodyExtensions.h"

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"

void RigidbodyExtensions::AddExplosionForce(Engine::RigidBody& body, float explosionForce, Engine::Vector3 position,
                                            float explosionRadius, float upwardsModifier, Engine::ForceMode mode,
                                            float spinningStrength) {
    body.AddExplosionForce(explosionForce, position, explosionRadius, upwardsModifier, mode);
    AddRandomSpin(body, mode, spinningStrength);
}

void RigidbodyExtensions::AddForceAtPosition(Engine::RigidBody& body, Engine::Vector3 pushingForce,
                                             Engine::Vector3 position, float upwardsModifier, Engine::ForceMode mode,
                                             float spinningStrength) {
    body.AddForceAtPosition(pushingForce, position, mode);
    // The lift is an extra force of its own, not scaled by the pushing force and applied without
    // the position; zero or negative values add nothing.
    if (upwardsModifier > 0) body.AddForce(Engine::Vector3::Up() * upwardsModifier, mode);
    AddRandomSpin(body, mode, spinningStrength);
}

void RigidbodyExtensions::AddRandomSpin(Engine::RigidBody& body, Engine::ForceMode mode, float spinningStrength) {
    // Also stops negative strengths, which would swap the bounds of the ranges below.
    if (spinningStrength <= 0.05f) return;
    Engine::Vector3 torque;
    // Axes are drawn independently, so a strength of 2 can give a torque up to about 3.46 long.
    torque.x = Engine::Random::Range(-spinningStrength, spinningStrength);
    torque.y = Engine::Random::Range(-spinningStrength, spinningStrength);
    torque.z = Engine::Random::Range(-spinningStrength, spinningStrength);
    body.AddTorque(torque, mode);
}

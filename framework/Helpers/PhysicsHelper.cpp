/*
 * Offers material densities, sphere overlap queries and explosions on the current world's physics.
 * OverlapSphere leaves its hits in Colliders and NumColliders, and Explode reads them from there,
 * so each call replaces the previous results.
 */
#include "framework/Helpers/PhysicsHelper.h"

#include <span>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "framework/Helpers/Extensions/RigidbodyExtensions.h"

namespace KorVane::Helpers {

namespace {
Engine::PhysicsWorld& Physics() { return Engine::World::Current().System<Engine::PhysicsWorld>(); }
}  // namespace

void PhysicsHelper::_Initialize() {
    if (initialized_) return;
    // Room for MAX_COLLIDERS bodies is set aside once, so gathering up to that many does not
    // regrow the set.
    rigidbodiesHashSet.reserve(MAX_COLLIDERS);
    initialized_ = true;
}

float PhysicsHelper::GetDensity(MaterialType material) {
    const auto index = static_cast<size_t>(material);
    // A material whose index lies past the end of the table gets the DEFAULT density.
    return index < DensityTable.size() ? DensityTable[index] : DensityTable[static_cast<size_t>(MaterialType::DEFAULT)];
}

bool PhysicsHelper::IsOverlappingSphere(Engine::Vector3 position, float radius, std::uint32_t layerMask) {
    _Initialize();
    const Engine::QueryResult found =
        Physics().OverlapSphere(position, radius, SingleCollider, {.layerMask = layerMask});
    return found.count == 1;
}

void PhysicsHelper::OverlapSphere(Engine::Vector3 position, float radius, std::uint32_t layerMask) {
    _Initialize();
    NumColliders = Physics().OverlapSphere(position, radius, Colliders, {.layerMask = layerMask}).count;
}

void PhysicsHelper::Explode(Engine::Vector3 position, float explosionForce, float explosionRadius,
                            std::uint32_t layerMask, float upwardsModifier, float spinningStrength) {
    OverlapSphere(position, explosionRadius, layerMask);
    NumRigidbodies = 0;
    // Bodies left from the last explosion would fail the insert below and be passed over.
    rigidbodiesHashSet.clear();
    for (int i = 0; i < NumColliders; ++i) {
        Engine::RigidBody* body = Colliders[static_cast<size_t>(i)]->AttachedRigidBody();
        // Colliders without a body are dropped, as are kinematic bodies, which forces do not move.
        if (body == nullptr || body->IsKinematic()) continue;
        // A body with three colliders can be found three times; only its first insert succeeds, so
        // it is pushed once and not with triple force.
        if (!rigidbodiesHashSet.insert(body).second) continue;
        Rigidbodies[static_cast<size_t>(NumRigidbodies++)] = body;
    }
    for (int i = 0; i < NumRigidbodies; ++i)
        RigidbodyExtensions::AddExplosionForce(*Rigidbodies[static_cast<size_t>(i)], explosionForce, position,
                                               explosionRadius, upwardsModifier, ForceMode, spinningStrength);
}

}  // namespace KorVane::Helpers

#pragma once
#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace Engine {
class Collider;
class RigidBody;
}  // namespace Engine

namespace KorVane::Helpers {

// Shared physics query buffers, material densities and explosion pushes. The buffers are
// shared by every caller on the main thread: a query overwrites the previous results, so
// read them at once. The pointers are only good until the next physics step.
class PhysicsHelper {
public:
    // Stored in templates as a byte.
    enum class MaterialType : std::uint8_t { Plant = 0, Wood, Water, DEFAULT, Rock, Concrete, LightMetal, Metal };

    // Kilograms per cubic metre.
    static constexpr float DENSITY_PLANT = 250;
    static constexpr float DENSITY_WOOD = 450;
    static constexpr float DENSITY_WATER = 998;
    static constexpr float DENSITY_ROCK = 2200;
    static constexpr float DENSITY_CONCRETE = 2400;
    static constexpr float DENSITY_LIGHT_METAL = 4000;
    static constexpr float DENSITY_METAL = 7850;
    static constexpr int MAX_COLLIDERS = 1024;

    static constexpr std::array<float, 8> DensityTable{
        DENSITY_PLANT, DENSITY_WOOD,     DENSITY_WATER,       1000,
        DENSITY_ROCK,  DENSITY_CONCRETE, DENSITY_LIGHT_METAL, DENSITY_METAL};
    static inline Engine::ForceMode ForceMode = Engine::ForceMode::Impulse;

    static inline std::array<Engine::Collider*, MAX_COLLIDERS> Colliders{};
    static inline int NumColliders = 0;
    static inline std::array<Engine::RigidBody*, MAX_COLLIDERS> Rigidbodies{};
    static inline int NumRigidbodies = 0;
    static inline std::array<Engine::Collider*, 1> SingleCollider{};

    // 1000 (the default) for a value outside the table.
    static float GetDensity(MaterialType material);
    // True when anything on the mask touches the sphere.
    static bool IsOverlappingSphere(Engine::Vector3 position, float radius, std::uint32_t layerMask);
    // Fills the first NumColliders entries of Colliders (at most MAX_COLLIDERS).
    static void OverlapSphere(Engine::Vector3 position, float radius, std::uint32_t layerMask);
    // Pushes every distinct non-kinematic body with a collider in the sphere once, in the
    // order the query first met it, each with its own random spin. Afterwards Colliders
    // holds what was hit and Rigidbodies what was pushed (both empty when nothing was hit).
    static void Explode(Engine::Vector3 position, float explosionForce, float explosionRadius, std::uint32_t layerMask,
                        float upwardsModifier = 0, float spinningStrength = 20);

private:
    static inline std::unordered_set<const Engine::RigidBody*> rigidbodiesHashSet;
    static inline bool initialized_ = false;
    static void _Initialize();
};

}  // namespace KorVane::Helpers

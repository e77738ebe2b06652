#pragma once
#include <span>

#include "engine/math/Bounds.h"
#include "framework/Helpers/PhysicsHelper.h"

namespace Engine {
class Collider;
class RendererComponent;
}  // namespace Engine

// Box helpers. Containment is strict: touching faces do not count as inside.
class BoundsExtensions {
public:
    static bool Contains(const Engine::Bounds& bounds, const Engine::Bounds& other);
    static float CalculateVolume(const Engine::Bounds& bounds);
    static float CalculateMass(const Engine::Bounds& bounds, float density);
    static float CalculateMass(const Engine::Bounds& bounds, KorVane::Helpers::PhysicsHelper::MaterialType material);

    // The box around every element's world box; empty (or only null entries) gives the zero box.
    static Engine::Bounds FromRenderers(std::span<Engine::RendererComponent* const> renderers);
    static Engine::Bounds FromColliders(std::span<Engine::Collider* const> colliders);
    // The same, but an empty array hands back `bounds` unchanged.
    static Engine::Bounds FromRenderers(const Engine::Bounds& bounds,
                                        std::span<Engine::RendererComponent* const> renderers);
    static Engine::Bounds FromColliders(const Engine::Bounds& bounds, std::span<Engine::Collider* const> colliders);
    static Engine::Bounds FromBounds(std::span<const Engine::Bounds> boxes);
    // Component-wise minimum and maximum of the points; an empty span hands back `bounds`.
    static Engine::Bounds FromVertices(const Engine::Bounds& bounds, std::span<const Engine::Vector3> vertices);

    // Keeps the component-wise minimum and maximum corners of both.
    static Engine::Bounds Grow(const Engine::Bounds& bounds, const Engine::Bounds& other);
};

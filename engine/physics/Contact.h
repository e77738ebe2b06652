#pragma once
#include <array>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vector3 point;     // world position, midway between the two surfaces
    Vector3 normal;    // unit, pointing from the other collider towards this one
    float separation;  // negative while penetrating, metres
};

// A collision contact as one of the two objects sees it. Transient: valid only inside the
// callback; copy what you need.
struct Contact {
    static constexpr int MaxPoints = 4;

    Collider* collider = nullptr;      // the other collider
    RigidBody* body = nullptr;         // the other collider's body, or null
    Collider* thisCollider = nullptr;  // the receiver's own collider of the pair
    std::array<ContactPoint, MaxPoints> points{};
    int pointCount = 0;
    // Velocity of this side relative to the other at the contact, before the step resolved
    // it (metres per second); zero for end events.
    Vector3 relativeVelocity;

    SceneObject& Object() const;  // the other collider's object
    const ContactPoint& Point(int i) const { return points.at(static_cast<size_t>(i)); }
};

}  // namespace Engine

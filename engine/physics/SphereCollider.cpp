/*
 * Describes a sphere to the physics library and to triangle consumers from one local radius and
 * centre. Setters store the value and then call ShapeChanged. CreateShape scales the radius by the
 * scale it is given, while AppendTriangles and WorldRadius use the node's own scale.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/ShapeTriangles.h"

namespace Engine {

BRAKMOR_REFLECT(SphereCollider) { SphereCollider::DeclareFields(type); }

void SphereCollider::DeclareFields(TypeBuilder<SphereCollider>& type) {
    type.Field("Radius", &SphereCollider::radius_).Field("Centre", &SphereCollider::centre_);
}

namespace {
// Absolute values keep mirrored axes from shrinking the result: a scale of (1, -3, 2) gives 3, so
// a radius of 0.5 becomes 1.5.
float LargestAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

void SphereCollider::SetRadius(float radius) {
    radius_ = radius < 0 ? 0 : radius;
    ShapeChanged();
}

void SphereCollider::SetCentre(Vector3 centre) {
    centre_ = centre;
    ShapeChanged();
}

float SphereCollider::WorldRadius() const { return radius_ * LargestAxis(Node().LossyScale()); }
Vector3 SphereCollider::WorldCentre() const { return Node().TransformPoint(centre_); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    // SetRadius permits zero, and a node can be scaled to zero, so the floor keeps the Bullet
    // sphere from having no size.
    return std::make_unique<btSphereShape>(std::max(radius_ * LargestAxis(scale), 0.001f));
}

void SphereCollider::AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
    // Built in world units so a non-uniform node scale keeps the sphere round.
    const Matrix4x4 placement = Matrix4x4::TRS(Node().Position(), Node().Rotation(), Vector3::One());
    // WorldRadius already includes the scale, so a scaled placement matrix would apply it twice.
    ShapeTriangles::Capsule(placement, LocalCentre(), Vector3::Up(), WorldRadius(), 0, vertices, triangles);
}

}  // namespace Engine

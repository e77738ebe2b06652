/*
 * Turns a radius, a full height and an axis into a Bullet capsule or into triangles. CreateShape
 * and AppendTriangles both pass the node's scale through Scales, then take the two caps off the
 * scaled height to get the straight part. The setters store a value and call ShapeChanged, so the
 * cached shape is rebuilt on next use.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/ShapeTriangles.h"

namespace Engine {

BRAKMOR_REFLECT(CapsuleCollider) { CapsuleCollider::DeclareFields(type); }

void CapsuleCollider::DeclareFields(TypeBuilder<CapsuleCollider>& type) {
    type.Field("Radius", &CapsuleCollider::radius_)
        .Field("Height", &CapsuleCollider::height_)
        .Field("Centre", &CapsuleCollider::centre_)
        .Field("Axis", &CapsuleCollider::axis_);
}

namespace {
// Radius scale: the larger of the two axes across the capsule; length scale: its own axis.
void Scales(Vector3 s, CapsuleAxis axis, float& across, float& along) {
    // A mirrored node has a negative scale, which must not give a negative radius or length.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    if (axis == CapsuleAxis::Z) {
        across = std::max(s.x, s.y);
        along = s.z;
    } else {
        across = std::max(s.x, s.z);
        along = s.y;
    }
}
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius < 0 ? 0 : radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height < 0 ? 0 : height;
    ShapeChanged();
}

void CapsuleCollider::SetCentre(Vector3 centre) {
    centre_ = centre;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    // Anything but Z becomes Y, as the other methods test only for Z.
    axis_ = axis == CapsuleAxis::Z ? CapsuleAxis::Z : CapsuleAxis::Y;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    float across, along;
    Scales(scale, axis_, across, along);
    const float r = std::max(radius_ * across, 0.001f);
    // Bullet wants the length without the caps: radius 0.5 and height 2 at scale (1, 2, 1) along Y
    // give 4 - 1 = 3. A height under two radii gives 0, a sphere.
    const float straight = std::max(height_ * along - 2 * r, 0.0f);
    if (axis_ == CapsuleAxis::Z) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

void CapsuleCollider::AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
    float across, along;
    Scales(Node().LossyScale(), axis_, across, along);
    const float r = radius_ * across;
    const float straight = std::max(height_ * along - 2 * r, 0.0f);
    // The scale stays at one because the radius, the length and LocalCentre are already scaled.
    const Matrix4x4 placement = Matrix4x4::TRS(Node().Position(), Node().Rotation(), Vector3::One());
    const Vector3 axis = axis_ == CapsuleAxis::Z ? Vector3::Forward() : Vector3::Up();
    ShapeTriangles::Capsule(placement, LocalCentre(), axis, r, straight, vertices, triangles);
}

}  // namespace Engine

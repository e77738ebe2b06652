/*
 * Gives a collider the form of a box, whose setters store a value and call ShapeChanged so that
 * the cached Bullet shape is rebuilt on next use.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeTriangles.h"

namespace Engine {

BRAKMOR_REFLECT(BoxCollider) { BoxCollider::DeclareFields(type); }

void BoxCollider::DeclareFields(TypeBuilder<BoxCollider>& type) {
    type.Field("Size", &BoxCollider::size_).Field("Centre", &BoxCollider::centre_);
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = Vector3::Max(size, Vector3::Zero());
    ShapeChanged();
}

void BoxCollider::SetCentre(Vector3 centre) {
    centre_ = centre;
    // The shape itself holds no centre, but an attached collider must rejoin to be placed at the
    // new one.
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    // btBoxShape takes half extents: size (2, 1, 0) at scale (1, 3, 1) gives (1, 1.5, 0.001), the
    // floor keeping a flat box from zero thickness.
    const Vector3 half = Vector3::Max(Vector3::Scale(size_, scale) * 0.5f, {0.001f, 0.001f, 0.001f});
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet's margin sits inside the box; thin boxes need a thin margin.
    const float smallest = std::min({half.x, half.y, half.z});
    if (smallest < 0.04f) box->setMargin(smallest * 0.5f);
    return box;
}

void BoxCollider::AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const {
    ShapeTriangles::Box(Node().LocalToWorld(), centre_, size_, vertices, triangles);
}

}  // namespace Engine

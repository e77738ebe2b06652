#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere; the radius grows with the largest axis of the node's scale.
class SphereCollider : public Collider {
    BRAKMOR_REFLECTED(SphereCollider, Collider)
public:
    static void DeclareFields(TypeBuilder<SphereCollider>& type);

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 Centre() const override { return centre_; }
    void SetCentre(Vector3 centre);
    // World-space radius and centre.
    float WorldRadius() const;
    Vector3 WorldCentre() const;

    void AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
    Vector3 centre_;
};

}  // namespace Engine

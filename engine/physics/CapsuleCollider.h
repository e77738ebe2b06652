#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

enum class CapsuleAxis : uint8_t { Y = 1, Z = 2 };

// A capsule along the node's Y or Z axis; Height is the full length including both caps
// (never less than two radii).
class CapsuleCollider : public Collider {
    BRAKMOR_REFLECTED(CapsuleCollider, Collider)
public:
    static void DeclareFields(TypeBuilder<CapsuleCollider>& type);

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Vector3 Centre() const override { return centre_; }
    void SetCentre(Vector3 centre);
    CapsuleAxis Axis() const { return axis_; }
    void SetAxis(CapsuleAxis axis);

    void AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    Vector3 centre_;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace Engine

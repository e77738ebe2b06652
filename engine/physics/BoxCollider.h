#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// An axis-aligned box in the node's space: full size and centre, in local units.
class BoxCollider : public Collider {
    BRAKMOR_REFLECTED(BoxCollider, Collider)
public:
    static void DeclareFields(TypeBuilder<BoxCollider>& type);

    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);
    Vector3 Centre() const override { return centre_; }
    void SetCentre(Vector3 centre);

    void AppendTriangles(std::vector<float>& vertices, std::vector<int>& triangles) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    Vector3 size_ = Vector3::One();
    Vector3 centre_;
};

}  // namespace Engine

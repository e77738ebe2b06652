#pragma once
#include <deque>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace Engine {

// A ribbon left behind by the moving node: points older than Time seconds (scaled) fade
// out; width and colour go from the start values at the node to the end values at the tail.
class TrailRenderer : public RendererComponent {
    BRAKMOR_REFLECTED(TrailRenderer, Engine::RendererComponent)

public:
    float Time = 5;
    float MinVertexDistance = 0.1f;
    float StartWidth = 1;
    float EndWidth = 0;
    Color StartColor = Color::White();
    Color EndColor{1, 1, 1, 0};
    bool Emitting = true;

    // Removes every point.
    void Clear();
    int PositionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void OnAfterUpdate() override;

    const Mesh* MeshToDraw() const override { return points_.size() >= 1 ? &mesh_ : nullptr; }
    Matrix4x4 DrawMatrix() const override { return Matrix4x4::Identity(); }
    const Material& MaterialForSubMesh(int subMesh) const override;
    void PrepareForCamera(const Camera& camera) override;

private:
    struct Point {
        Vector3 position;
        float age = 0;
    };
    std::deque<Point> points_;  // oldest first
    Mesh mesh_;
};

}  // namespace Engine

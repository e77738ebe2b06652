#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace Engine {

// A ribbon through a list of points, facing each camera. Width and colour go from the start
// values at the first point to the end values at the last.
class LineRenderer : public RendererComponent {
    BRAKMOR_REFLECTED(LineRenderer, Engine::RendererComponent)

public:
    std::vector<Vector3> Positions;
    bool UseWorldSpace = true;  // else the points are in the node's space
    bool Loop = false;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();

    int PositionCount() const { return static_cast<int>(Positions.size()); }
    void SetPosition(int index, Vector3 p);
    void SetPositions(std::vector<Vector3> points) { Positions = std::move(points); }

    bool AllowsMultiple() const override { return false; }
    const Mesh* MeshToDraw() const override;
    Matrix4x4 DrawMatrix() const override { return Matrix4x4::Identity(); }
    const Material& MaterialForSubMesh(int subMesh) const override;
    void PrepareForCamera(const Camera& camera) override;

private:
    Mesh mesh_;
};

}  // namespace Engine

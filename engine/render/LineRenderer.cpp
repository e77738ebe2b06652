/*
 * Rebuilds a strip mesh from the line's points for one camera at a time, so PrepareForCamera has
 * to run before the mesh from MeshToDraw is drawn for that camera.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneNode.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFacingStrip.h"

namespace Engine {

BRAKMOR_REFLECT(LineRenderer) {
    type.Field("Positions", &LineRenderer::Positions)
        .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
        .Field("Loop", &LineRenderer::Loop)
        .Field("StartWidth", &LineRenderer::StartWidth)
        .Field("EndWidth", &LineRenderer::EndWidth)
        .Field("StartColor", &LineRenderer::StartColor)
        .Field("EndColor", &LineRenderer::EndColor);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < PositionCount()) Positions[static_cast<size_t>(index)] = p;
}

// One point makes no segment, so fewer than two points draw nothing.
const Mesh* LineRenderer::MeshToDraw() const { return Positions.size() >= 2 ? &mesh_ : nullptr; }

const Material& LineRenderer::MaterialForSubMesh(int subMesh) const {
    return Materials.empty() ? *Material::DefaultUnlitTransparent() : RendererComponent::MaterialForSubMesh(subMesh);
}

void LineRenderer::PrepareForCamera(const Camera& camera) {
    std::vector<StripPoint> points;
    points.reserve(Positions.size());
    // A single point would otherwise give 0 / 0 below. With 5 points last is 4, so point 1 has t =
    // 0.25, and widths from 0.1 to 0.5 give it 0.2.
    const float last = Positions.size() > 1 ? static_cast<float>(Positions.size() - 1) : 1.0f;
    for (size_t i = 0; i < Positions.size(); ++i) {
        const float t = static_cast<float>(i) / last;
        // The strip is built in world space, which is why DrawMatrix is the identity.
        const Vector3 p = UseWorldSpace ? Positions[i] : Node().TransformPoint(Positions[i]);
        points.push_back({p, StartWidth + (EndWidth - StartWidth) * t, Color::Lerp(StartColor, EndColor, t)});
    }
    BuildCameraFacingStrip(mesh_, points, camera.Node().Position(), Loop);
}

}  // namespace Engine

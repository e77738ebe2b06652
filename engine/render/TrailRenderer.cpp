/*
 * Records where the node has been and rebuilds a camera-facing ribbon from those points for each
 * camera. The update after movement ages the points, drops expired ones and adds a new one once
 * the node has gone far enough. Preparing for a camera then turns age into width and colour and
 * writes the mesh in world space, so the draw matrix is the identity.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFacingStrip.h"

namespace Engine {

BRAKMOR_REFLECT(TrailRenderer) {
    type.Field("Time", &TrailRenderer::Time)
        .Field("MinVertexDistance", &TrailRenderer::MinVertexDistance)
        .Field("StartWidth", &TrailRenderer::StartWidth)
        .Field("EndWidth", &TrailRenderer::EndWidth)
        .Field("StartColor", &TrailRenderer::StartColor)
        .Field("EndColor", &TrailRenderer::EndColor)
        .Field("Emitting", &TrailRenderer::Emitting)
        .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Clear() {
    points_.clear();
    mesh_.Clear();
}

// Starting empty keeps the ribbon from stretching between the place of disabling and the place of
// enabling.
void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::OnAfterUpdate() {
    // Qualified because the member Time hides the class of that name here.
    const float dt = Engine::Time::DeltaTime();
    // Points age equally, so the oldest stay in front and trimming can stop at the first one young
    // enough.
    for (auto& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age > Time) points_.pop_front();
    if (!Emitting) return;
    const Vector3 here = Node().Position();
    if (points_.empty() || (here - points_.back().position).Magnitude() >= MinVertexDistance)
        points_.push_back({here, 0});
}

const Material& TrailRenderer::MaterialForSubMesh(int subMesh) const {
    return Materials.empty() ? *Material::DefaultUnlitTransparent() : RendererComponent::MaterialForSubMesh(subMesh);
}

void TrailRenderer::PrepareForCamera(const Camera& camera) {
    std::vector<StripPoint> strip;
    strip.reserve(points_.size() + 1);
    // The floor avoids dividing by zero when Time is 0.
    const float life = Time > 0 ? Time : 1e-3f;
    // Newest first: the head follows the node between recorded points.
    if (Emitting && IsActiveAndEnabled()) strip.push_back({Node().Position(), StartWidth, StartColor});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // With Time 5, an age of 1 gives t = 0.2, so a width going from 1 to 0 is 0.8 there.
        const float t = std::min(it->age / life, 1.0f);
        // Points closer than 0.0001 units to the last one kept would form a segment without a
        // usable direction.
        if (!strip.empty() && (strip.back().position - it->position).SqrMagnitude() < 1e-8f) continue;
        strip.push_back({it->position, StartWidth + (EndWidth - StartWidth) * t, Color::Lerp(StartColor, EndColor, t)});
    }
    BuildCameraFacingStrip(mesh_, strip, camera.Node().Position());
}

}  // namespace Engine

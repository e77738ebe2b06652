/*
 * Turns the enabled outline components into draw requests for the render backend after a camera
 * has drawn. Each enabled component subscribes to AfterCamera, but only the front of the shared
 * Enabled() list acts, drawing for the whole list with equal-looking requests merged. A request
 * carries the camera's view-projection matrix, one shape per submesh and the flood steps derived
 * from the pixel width. When the front component is disabled, the next in the list takes over.
 */
#include "framework/Shaders/JumpFloodOutlineRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"

BRAKMOR_REFLECT(JumpFloodOutlineRenderer) {
    type.Field("outlineColor", &JumpFloodOutlineRenderer::outlineColor)
        .Field("outlinePixelWidth", &JumpFloodOutlineRenderer::outlinePixelWidth)
        .Field("renderers", &JumpFloodOutlineRenderer::renderers);
}

std::vector<const JumpFloodOutlineRenderer*>& JumpFloodOutlineRenderer::Enabled() {
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other globals.
    static std::vector<const JumpFloodOutlineRenderer*> enabled;
    return enabled;
}

// Never left behind, whichever way the component goes.
JumpFloodOutlineRenderer::~JumpFloodOutlineRenderer() { std::erase(Enabled(), this); }

void JumpFloodOutlineRenderer::OnEnable() {
    // A second entry for the same component would add its shapes to the merged request twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    afterCamera_ =
        Engine::World::Current().System<Engine::Renderer>().AfterCamera.SubscribeScoped([this](Engine::Camera& camera) {
            // Without this test, each subscriber would draw the full merged set again.
            if (!Enabled().empty() && Enabled().front() == this)
                for (const Engine::OutlineRequest& request : CreateRequests(camera))
                    Engine::World::Current().System<Engine::Renderer>().Backend().DrawOutline(request);
        });
}

void JumpFloodOutlineRenderer::OnDisable() {
    std::erase(Enabled(), this);
    afterCamera_.Reset();
}

std::vector<Engine::OutlineRequest> JumpFloodOutlineRenderer::CreateRequests(const Engine::Camera& camera) {
    std::vector<Engine::OutlineRequest> requests;
    for (const JumpFloodOutlineRenderer* outline : Enabled()) {
        std::optional<Engine::OutlineRequest> request = outline->CreateRequest(camera);
        if (!request) continue;
        // The view-projection matrix needs no comparison, since these requests all come from the
        // same camera. Width and steps must match exactly.
        const auto same = std::find_if(requests.begin(), requests.end(), [&](const Engine::OutlineRequest& r) {
            return r.color == request->color && r.width == request->width && r.stepWidths == request->stepWidths;
        });
        if (same == requests.end())
            requests.push_back(std::move(*request));
        else
            same->shapes.insert(same->shapes.end(), request->shapes.begin(), request->shapes.end());
    }
    return requests;
}

std::vector<float> JumpFloodOutlineRenderer::FloodStepWidths(float width) {
    std::vector<float> steps;
    // Written as a negation so that NaN is rejected as well.
    if (!(width > 0)) return steps;
    // A width of 4 gives log2(5) = 2.32, rounded up to 3, so n = 2 and the steps are 4.5, 2.5 and
    // 1.5. The cap of 14 limits the list to 15 steps.
    const int n = static_cast<int>(std::ceil(std::log2(width + 1.0f))) - 1;
    for (int i = std::min(n, 14); i >= 0; --i) steps.push_back(std::ldexp(1.0f, i) + 0.5f);
    return steps;
}

const Engine::Mesh* JumpFloodOutlineRenderer::MeshFromRenderer(const Engine::RendererComponent& renderer) {
    return renderer.MeshToDraw();
}

std::optional<Engine::OutlineRequest> JumpFloodOutlineRenderer::CreateRequest(const Engine::Camera& camera) const {
    if (outlineColor.a <= 1.0f / 255.0f || !(outlinePixelWidth > 0)) return std::nullopt;
    Engine::OutlineRequest request;
    request.viewProjection = camera.ViewProjectionMatrix();
    const Engine::Frustum frustum(request.viewProjection);
    bool seen = false;
    for (const auto& ref : renderers) {
        const Engine::RendererComponent* r = ref.Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        const Engine::Mesh* mesh = MeshFromRenderer(*r);
        if (!mesh) continue;
        // The view test decides for the outline as a whole: one visible renderer is enough, and
        // shapes outside the view are still submitted.
        seen = seen || frustum.Intersects(r->WorldBounds());
        for (int s = 0; s < mesh->SubMeshCount(); ++s) request.shapes.push_back({mesh, s, r->DrawMatrix()});
    }
    if (!seen || request.shapes.empty()) return std::nullopt;
    // The picture is drawn in gamma space here, so the colour is used as it is.
    request.color = outlineColor;
    request.color.a = std::clamp(outlineColor.a * outlinePixelWidth, 0.0f, 1.0f);
    request.width = std::max(outlinePixelWidth, 1.0f);
    request.stepWidths = FloodStepWidths(outlinePixelWidth);
    return request;
}

bool JumpFloodOutlineRenderer::DrawAfter(const Engine::Camera& camera) const {
    // Draws this component's outline alone, without the shared list or any merging.
    const std::optional<Engine::OutlineRequest> request = CreateRequest(camera);
    return request && Engine::World::Current().System<Engine::Renderer>().Backend().DrawOutline(*request);
}

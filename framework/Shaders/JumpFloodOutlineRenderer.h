#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/OutlineRequest.h"

namespace Engine {
class Camera;
class Mesh;
class RendererComponent;
}  // namespace Engine

// Draws a screen-space outline around its renderers after each camera that sees one of them,
// from a jump-flood nearest-point field of their silhouettes. Enabled outlines of the same
// colour and width share one flood, so many outlined objects cost about as much as one.
class JumpFloodOutlineRenderer : public Engine::Component {
    BRAKMOR_REFLECTED(JumpFloodOutlineRenderer, Engine::Component)

public:
    Engine::Color outlineColor{1, 1, 1, 1};
    float outlinePixelWidth = 4;
    std::vector<Engine::Ref<Engine::RendererComponent>> renderers;

    ~JumpFloodOutlineRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    // The flood steps, widest first: 2^i + 0.5 for i from ceil(log2(width + 1)) - 1 down to 0;
    // none for a width of 0 or less.
    static std::vector<float> FloodStepWidths(float outlinePixelWidth);
    // The shared mesh a renderer draws, or null.
    static const Engine::Mesh* MeshFromRenderer(const Engine::RendererComponent& renderer);
    // What the camera is asked to draw: none when no renderer's box is in its view, when the
    // colour is transparent (alpha at most 1/255) or when the width is 0 or less.
    std::optional<Engine::OutlineRequest> CreateRequest(const Engine::Camera& camera) const;
    // Every enabled outline's request, those of one colour and width merged into one.
    static std::vector<Engine::OutlineRequest> CreateRequests(const Engine::Camera& camera);
    // Draws the outline over the camera just drawn; false when nothing was drawn.
    bool DrawAfter(const Engine::Camera& camera) const;

private:
    // Enabled outlines in the order they were enabled; the first draws for them all.
    static std::vector<const JumpFloodOutlineRenderer*>& Enabled();

    Engine::Subscription afterCamera_;
};

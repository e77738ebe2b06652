#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace Engine {

class ParticleSystem;

// Draws the particle system on the same object as camera-facing quads, one per particle,
// turned by the particle's 2D rotation, sized and coloured by its current values, with the
// texture-sheet frame (grid mode) as its UV rectangle.
class ParticleRenderer : public RendererComponent {
    BRAKMOR_REFLECTED(ParticleRenderer, Engine::RendererComponent)

public:
    const Mesh* MeshToDraw() const override;
    Matrix4x4 DrawMatrix() const override { return Matrix4x4::Identity(); }
    const Material& MaterialForSubMesh(int subMesh) const override;
    void PrepareForCamera(const Camera& camera) override;

    // Fills `mesh` with the quads of `system` seen from a camera at that rotation.
    static void BuildQuads(const ParticleSystem& system, const Quaternion& cameraRotation, Mesh& mesh);

private:
    Mesh mesh_;
};

}  // namespace Engine

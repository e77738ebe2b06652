/*
 * Turns the live particles into one mesh of world-space quads that face the camera.
 * PrepareForCamera rebuilds mesh_ for one camera's rotation, and MeshToDraw hands out whatever was
 * built last, so the preparation has to come first for each camera. The particle system is looked
 * up on the owner each time and never stored.
 */
#include "engine/particles/ParticleRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Color32.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

namespace Engine {

BRAKMOR_REFLECT(ParticleRenderer) {}

// The particle count is checked as well as the mesh, since the particles may have been cleared
// after the quads were built.
const Mesh* ParticleRenderer::MeshToDraw() const {
    const ParticleSystem* system = Owner().GetComponent<ParticleSystem>();
    return system && system->ParticleCount() > 0 && mesh_.VertexCount() > 0 ? &mesh_ : nullptr;
}

const Material& ParticleRenderer::MaterialForSubMesh(int subMesh) const {
    return Materials.empty() ? *Material::DefaultUnlitTransparent() : RendererComponent::MaterialForSubMesh(subMesh);
}

void ParticleRenderer::PrepareForCamera(const Camera& camera) {
    if (const ParticleSystem* system = Owner().GetComponent<ParticleSystem>())
        BuildQuads(*system, camera.Node().Rotation(), mesh_);
    else
        mesh_.Clear();
}

void ParticleRenderer::BuildQuads(const ParticleSystem& system, const Quaternion& cameraRotation, Mesh& mesh) {
    const auto& particles = system.Particles();
    const size_t n = particles.size();
    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    positions.reserve(4 * n);
    colors.reserve(4 * n);
    uvs.reserve(4 * n);
    indices.reserve(6 * n);
    const bool local = system.SimulationSpace == ParticleSimulationSpace::Local;
    const SceneNode& node = system.Node();
    const Vector3 right = cameraRotation * Vector3::Right();
    const Vector3 up = cameraRotation * Vector3::Up();
    const int tilesX = std::max(1, system.TilesX), tilesY = std::max(1, system.TilesY);
    const bool sheet = system.TextureSheetEnabled && system.SheetMode == ParticleSheetMode::Grid;
    for (const Particle& p : particles) {
        // The draw matrix is the identity, so local particles must be brought into world space
        // here.
        const Vector3 centre = local ? node.TransformPoint(p.position) : p.position;
        const float half = system.CurrentSize(p) * 0.5f;
        // The minus sign makes positive rotation clockwise on screen: at 90 degrees c is 0 and s
        // is -1, so the quad's top edge points to the camera's right.
        const float a = -p.Rotation() * Math::Deg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        const Vector3 r = (right * c + up * s) * half;
        const Vector3 u = (up * c - right * s) * half;
        const Color32 colour(system.CurrentColor(p));
        const uint32_t base = static_cast<uint32_t>(positions.size());
        // Bottom left, top left, top right, bottom right; the UVs below follow the same order.
        positions.insert(positions.end(), {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
        colors.insert(colors.end(), 4, colour);
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (sheet) {
            const int frame = system.SheetFrame(p);
            const float w = 1.0f / static_cast<float>(tilesX), h = 1.0f / static_cast<float>(tilesY);
            u0 = w * static_cast<float>(frame % tilesX);
            // Frames count from the top row while v grows upwards. With 4 by 2 tiles, frame 5 is
            // column 1 of the lower row: u 0.25 to 0.5, v 0 to 0.5.
            v0 = 1 - h * static_cast<float>(frame / tilesX + 1);
            u1 = u0 + w;
            v1 = v0 + h;
        }
        uvs.insert(uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    mesh.Clear();
    // 16383 quads have 65532 vertices and still fit 16-bit indices; one more quad makes 65536.
    mesh.SetIndexFormat(positions.size() > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh.SetVertices(std::move(positions));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(std::move(uvs));
    mesh.SetTriangles(indices, 0);
    mesh.RecalculateBounds();
}

}  // namespace Engine

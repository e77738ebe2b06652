/*
 * Keeps a list of all live renderers, which Renderer walks for drawing and shadows, and answers
 * which material, matrix and world box each one has. Slots start out with shared materials; asking
 * for a mutable one puts a private clone, held in owned_, into the slot. Drawing reads through
 * MaterialForSubMesh, which never clones.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace Engine {

BRAKMOR_REFLECT(RendererComponent) {
    type.Field("Materials", &RendererComponent::Materials)
        .Field("CastShadows", &RendererComponent::CastShadows)
        .Field("ReceiveShadows", &RendererComponent::ReceiveShadows);
}

namespace {
// Built on first use, so a renderer constructed during static initialisation already finds it.
std::vector<RendererComponent*>& Registry() {
    static std::vector<RendererComponent*> all;
    return all;
}
}  // namespace

RendererComponent::RendererComponent() { Registry().push_back(this); }

// Changes the list that All() returns, so no renderer may be created or destroyed while a loop
// runs over it.
RendererComponent::~RendererComponent() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<RendererComponent*>& RendererComponent::All() { return Registry(); }

const AssetRef<Material>& RendererComponent::SharedMaterial() const {
    static const AssetRef<Material> none;
    return Materials.empty() ? none : Materials.front();
}

void RendererComponent::SetSharedMaterial(AssetRef<Material> material) {
    if (Materials.empty())
        Materials.push_back(std::move(material));
    else
        Materials.front() = std::move(material);
}

void RendererComponent::SetSharedMaterials(std::vector<AssetRef<Material>> materials) {
    Materials = std::move(materials);
}

Material& RendererComponent::OwnCopy(size_t slot) {
    // Must precede the reference below, since growing the vector may move its elements.
    if (Materials.size() <= slot) Materials.resize(slot + 1);
    const AssetRef<Material>& current = Materials[slot];
    // A slot already holding an own copy returns it, so repeated calls clone once.
    for (const auto& own : owned_)
        if (own.get() == current.get()) return *own;
    // An empty slot clones the default, so edits don't reach other renderers using it.
    auto copy = (current ? current : Material::Default())->Clone();
    owned_.push_back(copy);
    Materials[slot] = copy;
    return *copy;
}

Material& RendererComponent::GetMaterial() { return OwnCopy(0); }

std::vector<Material*> RendererComponent::GetMaterials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < std::max<size_t>(Materials.size(), 1); ++i) out.push_back(&OwnCopy(i));
    return out;
}

const Material& RendererComponent::MaterialForSubMesh(int subMesh) const {
    if (Materials.empty()) return *Material::Default();
    // With two materials, submesh 5 uses slot 1; a negative index uses slot 0.
    const auto& m = Materials[std::min(static_cast<size_t>(std::max(subMesh, 0)), Materials.size() - 1)];
    return m ? *m : *Material::Default();
}

Matrix4x4 RendererComponent::DrawMatrix() const { return Node().LocalToWorld(); }

Bounds RendererComponent::WorldBounds() const {
    const Mesh* mesh = MeshToDraw();
    if (!mesh) return Bounds(Node().Position(), Vector3::Zero());
    const Bounds local = mesh->GetBounds();
    const Matrix4x4 m = DrawMatrix();
    // Transformed box: centre moves, extents by the absolute matrix.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // A quarter turn about y takes extents (1, 2, 3) to (3, 2, 1).
    Vector3 ext;
    for (int row = 0; row < 3; ++row)
        ext[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    Bounds b;
    b.center = c;
    b.extents = ext;
    return b;
}

}  // namespace Engine

/*
 * Resolves the mesh to draw through the MeshFilter on the same object, looked up on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace Engine {

BRAKMOR_REFLECT(MeshRenderer) {}

const Mesh* MeshRenderer::MeshToDraw() const {
    // Once found the filter is kept; until then each call looks again, so one added later is
    // picked up.
    if (!filter_) filter_ = Owner().GetComponent<MeshFilter>();
    return filter_ ? filter_->SharedMesh.get() : nullptr;
}

}  // namespace Engine

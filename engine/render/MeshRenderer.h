#pragma once
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"

namespace Engine {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public RendererComponent {
    BRAKMOR_REFLECTED(MeshRenderer, Engine::RendererComponent)

public:
    bool AllowsMultiple() const override { return false; }
    const Mesh* MeshToDraw() const override;

private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace Engine

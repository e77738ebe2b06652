#pragma once
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace KorVane::UI {

// An image drawn only where the enclosing mask is not: a hole cut into an overlay. The
// inverted stencil test is a draw state, so no material copies are made per draw.
class CutoutMaskUI : public Engine::Image {
    BRAKMOR_REFLECTED(CutoutMaskUI, Engine::Image)

public:
    bool DrawsOutsideMask() const override { return true; }
};

}  // namespace KorVane::UI

#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

// Clips the maskable graphics below it to the shape of the Graphic on the same object
// (through the stencil) and to its rectangle; pointers outside the rectangle miss them.
class Mask : public Component {
    BRAKMOR_REFLECTED(Mask, Component)
public:
    bool AllowsMultiple() const override { return false; }
    // False draws the shape into the stencil only.
    bool ShowMaskGraphic = true;
};

}  // namespace Engine

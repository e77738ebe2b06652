#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

// Clips the maskable graphics below it to its rectangle (a scissor; no shape needed).
class RectMask : public Component {
    BRAKMOR_REFLECTED(RectMask, Component)
public:
    bool AllowsMultiple() const override { return false; }
};

}  // namespace Engine

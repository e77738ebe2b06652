#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Debugging {

// A marker without behaviour.
class ObjectDimensions : public Engine::Component {
    BRAKMOR_REFLECTED(ObjectDimensions, Engine::Component)
};

}  // namespace KorVane::Debugging

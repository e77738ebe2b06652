#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Brakmor {

// Turns the head look of the human on its object back on after every other first frame has
// run (the human's own first frame drops it), then removes itself.
class OnStartLookAtTarget : public Engine::Component {
    BRAKMOR_REFLECTED(OnStartLookAtTarget, Engine::Component)

public:
    int ExecutionOrder() const override { return 1; }
    void OnStart() override;
};

}  // namespace Brakmor

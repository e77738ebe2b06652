#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class RigConstraint;

// A named group of rig constraints (the components on its object and below) blended by one
// weight in [0, 1]. Its name is its object's name.
class RigLayer : public Component {
    BRAKMOR_REFLECTED(RigLayer, Component)
public:
    float Weight() const { return weight_; }
    // Clamped to [0, 1]; a value that is not a number is warned about once and ignored.
    void SetWeight(float weight);

    // Gathers the constraints again (after adding some at run time).
    void Build();
    // Runs the enabled constraints in hierarchy order.
    void Evaluate();

private:
    float weight_ = 1;
    bool built_ = false;
    bool warned_ = false;
    std::vector<Ref<RigConstraint>> constraints_;
};

}  // namespace Engine

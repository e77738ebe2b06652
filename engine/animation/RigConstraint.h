#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

// One step of a rig layer: moves bones (in world space) towards what it aims for. Solve
// receives the layer's weight times the constraint's own, in (0, 1]; at 0 it is not called,
// so the animated pose stays untouched.
class RigConstraint : public Component {
    BRAKMOR_REFLECTED(RigConstraint, Component)
public:
    static void DeclareFields(TypeBuilder<RigConstraint>& type);

    float Weight() const { return weight_; }
    void SetWeight(float weight);
    virtual void Solve(float weight) = 0;

private:
    float weight_ = 1;
};

}  // namespace Engine

#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace Engine {

class RigidBodyJoint;

// Puts the joints' constraints into the physics world right before each fixed step and
// takes them out again after the frame's updates, so that none is left in the world while
// deferred destruction frees the bodies it joins.
class RigidBodyJointSystem : public EngineSystem {
public:
    int Order() const override { return -110; }  // before the physics step
    void FixedStep() override;
    void AfterUpdate() override;

    void Add(RigidBodyJoint& joint);
    void Remove(RigidBodyJoint& joint);

private:
    std::vector<Ref<RigidBodyJoint>> joints_;
};

}  // namespace Engine

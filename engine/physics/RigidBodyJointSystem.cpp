/*
 * Keeps a list of joints and passes the start of each step and the end of updates on to those
 * still alive.
 */
#include "engine/physics/RigidBodyJointSystem.h"

#include <algorithm>

#include "engine/physics/RigidBodyJoint.h"

namespace Engine {

void RigidBodyJointSystem::Add(RigidBodyJoint& joint) {
    // A joint added twice is listed once.
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.emplace_back(&joint);
}

void RigidBodyJointSystem::Remove(RigidBodyJoint& joint) {
    // Also clears out references whose joint is gone.
    std::erase_if(joints_, [&](const Ref<RigidBodyJoint>& j) { return !j || j.Get() == &joint; });
}

void RigidBodyJointSystem::FixedStep() {
    for (const auto& j : joints_)
        if (RigidBodyJoint* joint = j.Get()) joint->PrepareStep();
}

void RigidBodyJointSystem::AfterUpdate() {
    for (const auto& j : joints_)
        if (RigidBodyJoint* joint = j.Get()) joint->Remove();
}

}  // namespace Engine

#pragma once
#include <vector>

#include "engine/animation/RigConstraint.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

// Aims `AimNode`'s local `Axis` (a weapon's muzzle direction) at the target by turning a
// chain of bones, root first, each taking an equal share of what is left; the aim node
// defaults to the last bone. The turn is limited to `Limit` degrees from the animated aim.
class AimConstraint : public RigConstraint {
    BRAKMOR_REFLECTED(AimConstraint, RigConstraint)
public:
    void SetBones(std::vector<SceneObject*> bones);
    void SetAimNode(SceneObject* node) { aimNode_ = node; }
    void SetTarget(SceneObject* target) { target_ = target; }
    void SetAxis(Vector3 axis) { axis_ = axis; }
    void SetLimit(float degrees) { limit_ = degrees; }
    void Solve(float weight) override;

private:
    std::vector<Ref<SceneObject>> bones_;
    Ref<SceneObject> aimNode_;
    Ref<SceneObject> target_;
    Vector3 axis_ = Vector3::Forward();
    float limit_ = 90;
    std::vector<Quaternion> animated_, solved_;  // scratch: world rotations before and after solving
};

}  // namespace Engine

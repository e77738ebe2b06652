#pragma once
#include "engine/animation/RigConstraint.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

// Turns a bone (a head) so that its local `Axis` points at the target, by at most `Limit`
// degrees away from the animated direction.
class LookAtConstraint : public RigConstraint {
    BRAKMOR_REFLECTED(LookAtConstraint, RigConstraint)
public:
    void SetBone(SceneObject* bone) { bone_ = bone; }
    void SetTarget(SceneObject* target) { target_ = target; }
    void SetAxis(Vector3 axis) { axis_ = axis; }
    void SetLimit(float degrees) { limit_ = degrees; }
    void Solve(float weight) override;

private:
    Ref<SceneObject> bone_;
    Ref<SceneObject> target_;
    Vector3 axis_ = Vector3::Forward();
    float limit_ = 80;
};

}  // namespace Engine

#pragma once
#include "engine/animation/RigConstraint.h"
#include "engine/math/Quaternion.h"

namespace Engine {

class SceneObject;

// Places the tip of a two-bone chain (shoulder, elbow, hand) on the target: the middle
// joint bends in the plane towards the hint node; an out-of-reach target gets the chain
// stretched straight towards it. With MatchRotation the tip also takes the target's rotation.
class TwoBoneIKConstraint : public RigConstraint {
    BRAKMOR_REFLECTED(TwoBoneIKConstraint, RigConstraint)
public:
    void SetBones(SceneObject* root, SceneObject* mid, SceneObject* tip);
    void SetTarget(SceneObject* target) { target_ = target; }
    void SetHint(SceneObject* hint) { hint_ = hint; }
    void SetMatchRotation(bool match) { matchRotation_ = match; }
    void Solve(float weight) override;

private:
    Ref<SceneObject> root_, mid_, tip_;
    Ref<SceneObject> target_, hint_;
    bool matchRotation_ = true;
};

}  // namespace Engine

#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace Engine {

class Animator;
class RigBuilder;

// Once a frame, after the per-frame callbacks: every enabled animator advances on scaled
// time and poses its bones (raising its root-motion event), then every enabled rig builder
// applies its layers to those poses.
class AnimationSystem : public EngineSystem {
public:
    void Update() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(RigBuilder& rig);
    void Remove(RigBuilder& rig);

    // Evaluates with an explicit time step (benchmarks, tests that bypass the frame loop).
    void Evaluate(float seconds);

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<RigBuilder>> rigs_;
};

}  // namespace Engine

#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Plays every tween not placed in a sequence, in its Update hook (after the components'
// per-frame callbacks). A tween made during a frame first advances in the next one.
class TweenSystem : public EngineSystem {
public:
    int Order() const override { return 50; }
    void Update() override;

    void Add(TweenPtr tween);
    // Kills the playing tweens of a target (not those inside sequences); returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

private:
    std::vector<TweenPtr> tweens_;
};

}  // namespace Engine

/*
 * Keeps the list of running tweens and advances them once per Update. The loops that can run
 * callbacks walk a copy of the list, so callbacks may add or kill tweens meanwhile, and finished
 * ones are removed only at the end of Update.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

void TweenSystem::Add(TweenPtr tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::Update() {
    const long frame = Time::FrameCount();
    const auto list = tweens_;  // tweens made or killed by callbacks
    for (const TweenPtr& t : list) {
        // Checked at each tween's turn, because a callback earlier in the loop may have killed,
        // paused or sequenced it.
        if (t->InSequence() || !t->IsPlaying() || t->CreatedFrame() >= frame) continue;
        t->Advance(t->UsesUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    // Paused tweens are still active and stay in the list.
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->InSequence() || !t->IsActive(); });
}

int TweenSystem::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would otherwise match all of them.
    if (!target) return 0;
    int n = 0;
    const auto list = tweens_;
    for (const TweenPtr& t : list)
        if (t->Target() == target && !t->InSequence() && t->IsActive()) {
            // Completing one tween may end others through its callback; those fail the check above
            // and are not counted.
            t->Kill(complete);
            ++n;
        }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    const auto list = tweens_;
    for (const TweenPtr& t : list)
        if (!t->InSequence() && t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

bool TweenSystem::IsTweening(const void* target) const {
    for (const TweenPtr& t : tweens_)
        if (t->Target() == target && !t->InSequence() && t->IsActive()) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const TweenPtr& t : tweens_) n += (!t->InSequence() && t->IsActive()) ? 1 : 0;
    return n;
}

}  // namespace Engine

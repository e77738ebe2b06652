/*
 * Turns elapsed time into a loop number and a local time, and from those into eased progress for
 * the apply function. GotoTime is the centre: Advance feeds it frame steps, Kill sends it to the
 * end, and a Sequence drives its entries through it. The start value is read once, after the delay
 * and before onStart_. Tweens must be owned by a shared pointer, since GotoTime and Kill call
 * shared_from_this.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

Tween::Tween(float duration, Begin begin, Apply apply)
    : duration_(duration > 0 ? duration : 0),
      begin_(std::move(begin)),
      apply_(std::move(apply)),
      createdFrame_(Time::FrameCount()) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 still plays once.
    loops_ = loops < 0 ? Endless : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::LinkTo(const Object& object) {
    // Holds the object's life record rather than the object, so GotoTime can still ask whether it
    // is alive.
    life_ = object.Life();
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

// The delay counts once, not per loop: delay 0.5 and 3 loops of 2 seconds give 6.5.
float Tween::FullDuration() const {
    if (loops_ == Endless) return std::numeric_limits<float>::infinity();
    return delay_ + Duration() * static_cast<float>(loops_);
}

void Tween::Advance(float dt) {
    if (!IsPlaying()) return;
    GotoTime(elapsed_ + dt);
}

void Tween::BeginNow() {
    if (begin_) begin_();
}

void Tween::GotoTime(double time) {
    if (killed_) return;
    if (life_ && !life_->alive) {
        killed_ = true;
        return;
    }
    elapsed_ = time;
    if (time + TimeEpsilon < delay_) return;
    auto keep = shared_from_this();  // a callback may drop the last owner
    if (!started_) {
        // Set before the callbacks run, so one that leads back here does not start the tween
        // twice.
        started_ = true;
        BeginNow();
        if (onStart_) onStart_();
        if (killed_) return;
    }
    const float length = Duration();
    const double t = std::max(0.0, time - delay_);
    int loop = 0;
    float local = 0;
    bool finished = false;
    if (length <= 0 || !std::isfinite(t) || !std::isfinite(length)) {
        // No length, or the end of something endless: the end of the current loop.
        loop = loops_ == Endless ? lastLoop_ : loops_ - 1;
        local = std::isfinite(length) ? length : 0.0f;
        finished = loops_ != Endless && std::isfinite(length);
    } else if (loops_ != Endless && t + TimeEpsilon >= static_cast<double>(length) * loops_) {
        // The exact end belongs to the last loop at full length, not to the start of another one:
        // 3 loops of 2 seconds end as loop 2, local 2.
        loop = loops_ - 1;
        local = length;
        finished = true;
    } else {
        // The cap keeps the cast within int. With length 2, t = 4.5 gives loop 2, local 0.5; t =
        // 3.999995 already counts as loop 2, and its slightly negative local time becomes 0.
        loop = static_cast<int>(std::min(1e9, std::floor((t + TimeEpsilon) / length)));
        local = static_cast<float>(std::max(0.0, t - static_cast<double>(loop) * length));
    }
    lastLoop_ = loop;
    ApplyAt(local, loop);
    // A sequence may keep calling past the end; the state is applied again but the completion
    // fires only once.
    if (finished && !completed_ && !killed_) {
        completed_ = true;
        if (onComplete_) onComplete_();
    }
}

void Tween::ApplyAt(float local, int loop) {
    const float length = Duration();
    float p = length > 0 ? local / length : 1.0f;
    // Flipped before easing, so the way back retraces the same curve. A yoyo of two loops
    // therefore ends at the start value.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    if (apply_) apply_(EaseValue(ease_, p), loopType_ == LoopType::Incremental ? loop : 0);
}

// started_ stays set, so a replay keeps the start value first read and does not call onStart_
// again. A tween that never started has no start value to apply.
void Tween::Rewind() {
    if (started_) ApplyAt(0, 0);
    completed_ = false;
    elapsed_ = 0;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        auto keep = shared_from_this();
        if (loops_ == Endless || !std::isfinite(FullDuration())) {
            // The apply function builds on the start value, so that has to be read first.
            if (!started_) {
                started_ = true;
                BeginNow();
            }
            ApplyAt(Duration(), lastLoop_);
            completed_ = true;
            if (onComplete_) onComplete_();
        } else {
            GotoTime(FullDuration());
        }
    }
    killed_ = true;
}

}  // namespace Engine

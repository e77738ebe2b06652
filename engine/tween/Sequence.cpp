/*
 * Builds a timeline of tweens and callbacks and plays it as if it were one tween. Place records
 * each tween with its start time and stretches end_, which Duration reports to the base class. The
 * base GotoTime then works out loop and local time and calls ApplyAt, which moves each entry to
 * its own time before firing callbacks that are due.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace Engine {

Sequence::Sequence() : Tween(0, nullptr, nullptr) { ease_ = Ease::Linear; }

// The length is measured here, so set a tween's delay and loops before placing it; later changes
// do not move end_. The inSequence_ flag makes TweenSystem skip the tween and drop it from its
// list.
void Sequence::Place(TweenPtr tween, float start) {
    if (!tween || tween.get() == this) return;
    tween->inSequence_ = true;
    entries_.push_back({tween, start});
    end_ = std::max(end_, start + tween->FullDuration());
}

Sequence& Sequence::Append(TweenPtr tween) {
    lastStart_ = end_;
    Place(std::move(tween), end_);
    return *this;
}

// After appending 2 seconds and joining 3, both start together and the next Append starts at 3.
Sequence& Sequence::Join(TweenPtr tween) {
    Place(std::move(tween), lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float time, TweenPtr tween) {
    Place(std::move(tween), std::max(0.0f, time));
    return *this;
}

// The pause counts as the last appended item, so a Join right after it starts where the pause
// starts.
Sequence& Sequence::AppendInterval(float seconds) {
    lastStart_ = end_;
    end_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) { return InsertCallback(end_, std::move(callback)); }

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    time = std::max(0.0f, time);
    // Kept in time order; equal times keep the order they were added in.
    auto at = std::upper_bound(callbacks_.begin(), callbacks_.end(), time,
                               [](float t, const Callback& c) { return t < c.time; });
    callbacks_.insert(at, {std::move(callback), time});
    end_ = std::max(end_, time);
    return *this;
}

void Sequence::Rewind() {
    // Reverse order matters when entries drive the same value: for 0 to 5 followed by 5 to 9, the
    // second writes 5 first and the first then leaves 0.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->tween->Rewind();
    nextCallback_ = 0;
    // No pass has begun, so the next ApplyAt does not rewind the entries again.
    lastLoop_ = -1;
    completed_ = false;
    elapsed_ = 0;
}

void Sequence::ApplyAt(float local, int loop) {
    if (loop != lastLoop_) {
        if (lastLoop_ >= 0 && loopType_ != LoopType::Yoyo) {
            // A new pass starts from the beginning: later tweens first, so earlier ones set the start.
            for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->tween->Rewind();
        }
        lastLoop_ = loop;
        nextCallback_ = 0;
    }
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // On the way back time is mirrored: with an end_ of 3, local 1 is position 2.
    const float position = backwards ? end_ - local : local;
    auto keep = shared_from_this();

    // Copies: a callback may add to the sequence or kill it.
    const auto entries = entries_;
    for (const Entry& e : entries) {
        if (killed_) return;
        const double t = static_cast<double>(position) - e.start;
        // A tween that is not reached and never started is left alone, so its start value is read
        // only once the timeline gets there.
        if (t + TimeEpsilon >= 0)
            e.tween->GotoTime(std::max(0.0, t));
        else if (e.tween->IsStarted())
            e.tween->Rewind();
    }
    if (!backwards) {
        while (nextCallback_ < callbacks_.size() && callbacks_[nextCallback_].time <= position + TimeEpsilon) {
            // The index moves on and the function is copied before the call, because the callback
            // may insert into callbacks_ and move its elements.
            const auto call = callbacks_[nextCallback_++].call;
            if (call) call();
            if (killed_) return;
        }
    }
}

}  // namespace Engine

#pragma once
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// Tweens and callbacks on one timeline. Append places after everything so far, Join at the
// start of the last appended tween, intervals add a pause, callbacks fire when the timeline
// passes their time. Tweens placed in a sequence stop playing on their own and follow its
// time (its own time base, delay and loops; its ease is not used); killing the sequence
// with complete runs the rest of the timeline at once. Yoyo loops play the tweens backwards
// but fire no callbacks on the way back.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float time, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    float Duration() const override { return end_; }

protected:
    void ApplyAt(float local, int loop) override;
    void Rewind() override;
    void BeginNow() override {}

private:
    struct Entry {
        TweenPtr tween;
        float start;
    };
    struct Callback {
        std::function<void()> call;
        float time;
    };

    void Place(TweenPtr tween, float start);

    std::vector<Entry> entries_;
    std::vector<Callback> callbacks_;
    float end_ = 0;
    float lastStart_ = 0;
    size_t nextCallback_ = 0;  // first callback not yet fired in this pass
    int lastLoop_ = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace Engine

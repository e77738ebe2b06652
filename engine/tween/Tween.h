#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop adds the change once more
};

// One animated change over time. A tween starts playing when it is made (Tweens::...), waits
// its delay, takes its start value at that moment, and advances with the frame's scaled time,
// or with unscaled time when asked (so it also runs at time scale 0). Its target is any
// pointer identity used to kill tweens by target. A tween linked to an object stops silently
// once that object is destroyed.
//
// Defaults: ease Tween::DefaultEase (out-quadratic), scaled time, one loop, no delay.
// Tweens live in shared pointers (Tweens::... makes them); keep the pointer to control one.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr Ease DefaultEase = Ease::OutQuad;
    static constexpr int Endless = -1;
    // Times this close to an end count as reaching it.
    static constexpr double TimeEpsilon = 1e-5;

    using Begin = std::function<void()>;
    // Eased progress of the current loop and the number of whole changes to add (incremental loops).
    using Apply = std::function<void(float eased, int loop)>;

    Tween(float duration, Begin begin, Apply apply);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times to play; Endless (-1) for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetTarget(const void* target);
    Tween& LinkTo(const Object& object);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with complete it first jumps to its end (an endless one to the end of
    // its current loop) and calls its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // Neither killed nor completed.
    bool IsActive() const { return !killed_ && !completed_; }
    bool IsPlaying() const { return IsActive() && !paused_; }
    bool IsComplete() const { return completed_; }
    bool IsStarted() const { return started_; }
    bool UsesUnscaledTime() const { return unscaled_; }
    bool InSequence() const { return inSequence_; }
    const void* Target() const { return target_; }
    Ease GetEase() const { return ease_; }
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    // One loop, without the delay.
    virtual float Duration() const { return duration_; }
    // Delay plus every loop; infinite for an endless tween.
    float FullDuration() const;
    // Time since the tween was made, delay included.
    double Elapsed() const { return elapsed_; }

    // Moves the tween on by dt seconds (its system calls this).
    void Advance(float dt);

    // For the system: the frame in which the tween was made (it first advances in the next).
    long CreatedFrame() const { return createdFrame_; }

protected:
    friend class Sequence;

    // Puts the tween in its state at `time` (delay included), starting and completing it as
    // that time is crossed.
    void GotoTime(double time);
    // Back to the state at time 0 (when it has started), ready to play again.
    virtual void Rewind();
    // Applies the state at `local` seconds into loop number `loop`.
    virtual void ApplyAt(float local, int loop);
    virtual void BeginNow();

    float duration_;
    Ease ease_ = DefaultEase;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;

private:
    Begin begin_;
    Apply apply_;
    std::function<void()> onStart_, onComplete_;
    std::shared_ptr<ObjectLife> life_;
    const void* target_ = nullptr;
    float delay_ = 0;
    double elapsed_ = 0;  // double: frame steps add up without falling short of the end
    int lastLoop_ = 0;
    long createdFrame_;
    bool unscaled_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace Engine

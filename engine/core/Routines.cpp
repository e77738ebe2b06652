/*
 * Keeps one list of coroutines suspended on engine waits and resumes them when the wait ends or
 * its scope is cancelled. Launch runs a task at once up to its first wait, whose awaiter hands a
 * Wait to Suspend. ResumeDue and ResumeCancelled share ResumeWhere and differ only in the test
 * they pass. Nothing here locks, so calls belong on one thread.
 */
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routines.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
std::vector<Detail::Wait>& Waits() {
    static std::vector<Detail::Wait> waits;
    return waits;
}

bool Ready(const Detail::Wait& w) {
    switch (w.kind) {
        case Detail::Wait::Kind::NextFrame: return true;
        // The 1e-9 slack keeps rounding from costing a frame: a deadline of 5.0 is already due at
        // 4.9999999995.
        case Detail::Wait::Kind::ScaledTime: return Time::Now() + 1e-9 >= w.until;
        case Detail::Wait::Kind::RealTime: return Time::RealtimeSinceStartup() + 1e-9 >= w.until;
        case Detail::Wait::Kind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

// Resumes the waits that `pick` selects, keeping the others in order; waits added while
// resuming go after them.
template <class Pick>
void ResumeWhere(Pick pick) {
    // Emptying the shared list first lets a resumed routine call Suspend without disturbing this
    // loop.
    std::vector<Detail::Wait> pending = std::exchange(Waits(), {});
    std::vector<Detail::Wait> keep;
    for (auto& w : pending) {
        const bool cancelled = w.scope && w.scope->Cancelled();
        if (cancelled || pick(w)) {
            // The flag sits in the awaiter inside the coroutine's frame. Set it before resume:
            // await_resume reads it to throw, and the frame may be gone afterwards.
            if (cancelled) *w.cancelled = true;
            w.handle.resume();
        } else {
            keep.push_back(std::move(w));
        }
    }
    auto& added = Waits();
    keep.insert(keep.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    Waits() = std::move(keep);
}
}  // namespace

namespace Detail {
void Suspend(Wait wait) {
    wait.frame = Time::FrameCount();
    // until arrives as a duration and becomes a deadline: 2.5 seconds asked for at time 10 gives
    // 12.5.
    if (wait.kind == Wait::Kind::ScaledTime) wait.until = Time::Now() + wait.until;
    if (wait.kind == Wait::Kind::RealTime) wait.until = Time::RealtimeSinceStartup() + wait.until;
    Waits().push_back(std::move(wait));
}

void ReportDetachedFailure(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const RoutineCancelled&) {
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}
}  // namespace Detail

void Launch(Task<> task, std::shared_ptr<RoutineScope> scope) {
    auto h = task.Release();
    if (!h) return;
    if (!scope) scope = std::make_shared<RoutineScope>();
    if (scope->Cancelled()) {
        h.destroy();
        return;
    }
    // Set both fields before resume: the task may finish inside that call, and FinalAwaiter frees
    // only a detached frame.
    h.promise().detached = true;
    h.promise().scope = std::move(scope);
    h.resume();
}

void Launch(Task<> task, const Object& owner) {
    auto scope = std::make_shared<RoutineScope>();
    scope->owner = owner.Life();
    Launch(std::move(task), std::move(scope));
}

Detail::WaitAwaiter<Detail::Wait::Kind::NextFrame> NextFrame() { return {}; }
Detail::WaitAwaiter<Detail::Wait::Kind::ScaledTime> WaitForSeconds(float seconds) { return {seconds, {}}; }
Detail::WaitAwaiter<Detail::Wait::Kind::RealTime> WaitForSecondsRealtime(float seconds) { return {seconds, {}}; }
Detail::WaitAwaiter<Detail::Wait::Kind::Until> WaitUntil(std::function<bool()> predicate) {
    return {0, std::move(predicate)};
}

void Routines::ResumeDue() {
    const long frame = Time::FrameCount();
    // The frame test comes first, so even a zero-second wait lasts until a later frame.
    ResumeWhere([frame](const Detail::Wait& w) { return w.frame < frame && Ready(w); });
}

void Routines::ResumeCancelled() {
    ResumeWhere([](const Detail::Wait&) { return false; });
}

void Routines::CancelAll() {
    // A routine that catches the cancellation and waits again falls into the next round; the limit
    // stops an endless one.
    for (int round = 0; round < 16 && !Waits().empty(); ++round) {
        std::vector<Detail::Wait> pending = std::exchange(Waits(), {});
        for (auto& w : pending) {
            *w.cancelled = true;
            w.handle.resume();
        }
    }
}

int Routines::WaitingCount() { return static_cast<int>(Waits().size()); }

}  // namespace Engine

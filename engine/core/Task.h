#pragma once
// Routines and async methods: C++20 coroutines resumed on the main thread.
//
// A Task does nothing until it is awaited or launched. Awaiting engine waits (NextFrame,
// WaitForSeconds, ...) suspends the whole chain; the scheduler resumes it in the routines
// phase of a later frame. When the routine's scope is stopped (its component disabled or
// destroyed, its owner destroyed), the chain is unwound at its suspension point by a
// RoutineCancelled exception that the launcher swallows, so locals are destroyed normally.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Ref.h"

namespace Engine {

struct RoutineScope {
    bool stopped = false;
    std::shared_ptr<ObjectLife> owner;  // none: lives until stopped or finished
    bool Cancelled() const { return stopped || (owner && !owner->alive); }
};

struct RoutineCancelled {};

namespace Detail {
struct PromiseBase {
    std::shared_ptr<RoutineScope> scope;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

void ReportDetachedFailure(std::exception_ptr error);

template <class Promise>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.detached) {
            ReportDetachedFailure(p.error);
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

// What engine waits register with the scheduler.
struct Wait {
    std::coroutine_handle<> handle;
    std::shared_ptr<RoutineScope> scope;
    bool* cancelled = nullptr;
    enum class Kind { NextFrame, ScaledTime, RealTime, Until } kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> predicate;
    long frame = 0;  // frame in which it was registered
};
void Suspend(Wait wait);
}  // namespace Detail

template <class T = void>
class [[nodiscard]] Task;

namespace Detail {
template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};
}  // namespace Detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().scope = parent.promise().scope;
            child.promise().continuation = parent;
            return child;
        }
        T await_resume() {
            auto& p = child.promise();
            if (p.error) std::rethrow_exception(p.error);
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    void Destroy() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

namespace Detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

template <Wait::Kind K>
struct WaitAwaiter {
    double value = 0;
    std::function<bool()> predicate;
    bool cancelled = false;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Wait w;
        w.handle = h;
        w.scope = h.promise().scope;
        w.cancelled = &cancelled;
        w.kind = K;
        w.until = value;
        w.predicate = std::move(predicate);
        Suspend(std::move(w));
    }
    void await_resume() const {
        if (cancelled) throw RoutineCancelled{};
    }
};
}  // namespace Detail

// Runs a task to its end, detached; it stops early when `scope` is stopped.
void Launch(Task<> task, std::shared_ptr<RoutineScope> scope = nullptr);
// Runs a task that stops when `owner` is destroyed.
void Launch(Task<> task, const Object& owner);

// Resumes in the next frame's routines phase.
Detail::WaitAwaiter<Detail::Wait::Kind::NextFrame> NextFrame();
// Scaled time.
Detail::WaitAwaiter<Detail::Wait::Kind::ScaledTime> WaitForSeconds(float seconds);
Detail::WaitAwaiter<Detail::Wait::Kind::RealTime> WaitForSecondsRealtime(float seconds);
// Checked once a frame in the routines phase.
Detail::WaitAwaiter<Detail::Wait::Kind::Until> WaitUntil(std::function<bool()> predicate);

// A value that arrives from a callback on the main thread; awaiting it suspends until Set.
template <class T>
class Completion {
public:
    Completion() : state_(std::make_shared<State>()) {}
    void Set(T value) {
        auto s = state_;
        if (s->value) return;
        s->value.emplace(std::move(value));
        if (s->waiter) {
            if (s->scope && s->scope->Cancelled() && s->cancelled) *s->cancelled = true;
            std::exchange(s->waiter, {}).resume();
        }
    }
    bool IsSet() const { return state_->value.has_value(); }

    struct State;
    struct Awaiter {
        std::shared_ptr<State> s;
        bool cancelled = false;
        bool await_ready() const noexcept { return s->value.has_value(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            s->waiter = h;
            s->scope = h.promise().scope;
            s->cancelled = &cancelled;
        }
        T await_resume() {
            if (cancelled) throw RoutineCancelled{};
            return *s->value;
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
        std::shared_ptr<RoutineScope> scope;
        bool* cancelled = nullptr;
    };

private:
    std::shared_ptr<State> state_;
};

}  // namespace Engine

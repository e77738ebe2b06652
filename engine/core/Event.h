#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Ends a subscription when it goes out of scope; hold it as a member of the subscriber.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (cancel_) std::exchange(cancel_, {})();
    }

private:
    std::function<void()> cancel_;
};

// Multicast callback list. Subscribing or unsubscribing during a dispatch is allowed: a
// handler added during a dispatch is first called by the next one; one removed is not
// called again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = unsigned;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { state_->alive = false; }

    Id Subscribe(Handler handler) {
        state_->entries.push_back({++state_->nextId, std::make_shared<Handler>(std::move(handler))});
        return state_->nextId;
    }
    void Unsubscribe(Id id) {
        for (auto& e : state_->entries)
            if (e.id == id) e.handler.reset();
        if (state_->dispatching == 0) Compact();
    }
    // The subscription ends when the returned object is destroyed.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler) {
        const Id id = Subscribe(std::move(handler));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock(); s && s->alive) {
                for (auto& e : s->entries)
                    if (e.id == id) e.handler.reset();
            }
        });
    }
    void Clear() {
        for (auto& e : state_->entries) e.handler.reset();
    }
    int Count() const {
        int n = 0;
        for (const auto& e : state_->entries) n += e.handler ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        auto keep = state_;  // a handler may destroy the event's owner
        const size_t count = keep->entries.size();
        ++keep->dispatching;
        for (size_t i = 0; i < count && keep->alive; ++i) {
            const auto handler = keep->entries[i].handler;  // copy: the handler may unsubscribe itself
            if (handler) (*handler)(args...);
        }
        if (--keep->dispatching == 0 && keep->alive) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> entries;
        Id nextId = 0;
        int dispatching = 0;
        bool alive = true;
    };
    void Compact() {
        std::erase_if(state_->entries, [](const Entry& e) { return !e.handler; });
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Engine

#include <gtest/gtest.h>

#include "engine/core/Event.h"

using Engine::Event;

TEST(EventTest, HandlersMayChangeTheListDuringADispatch) {
    Event<int> e;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Unsubscribe(second);                                // removed: not called in this dispatch
        e.Subscribe([&](int) { calls.push_back("added"); });  // added: first called by the next one
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
}

TEST(EventTest, ScopedSubscriptionEndsWithItsHolderAndOutlivesTheEvent) {
    int hits = 0;
    auto e = std::make_unique<Event<>>();
    {
        auto sub = e->SubscribeScoped([&] { ++hits; });
        e->Invoke();
    }
    e->Invoke();
    EXPECT_EQ(hits, 1);
    auto late = e->SubscribeScoped([&] { ++hits; });
    e.reset();  // the subscription may end after the event is gone
    late.Reset();
    EXPECT_EQ(hits, 1);
}

/*
 * Checks which receivers a notification reaches and that the receiver list may change while a push
 * is running. Listeners are placed in the world and registered with the manager, then an alarm is
 * pushed from a centre with a radius. Each listener counts what it gets and can run a hook,
 * through which a test alters the list in the middle of a push.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Gameplay/Notifications/AlarmNotification.h"
#include "framework/Gameplay/Notifications/NotificationManager.h"

namespace KorVane::Tests {
namespace {

using namespace Gameplay::Notifications;

class Listener : public Engine::Component, public IGameplayNotificationReceiver {
public:
    Engine::SceneNode& SceneAnchor() override { return Node(); }
    // The count and the alarm position are stored before the hook runs, so the hook may change
    // registrations without losing this delivery. The cast gives null for other kinds of
    // notification, which are only counted.
    void OnNotificationReceived(const INotification& n) override {
        ++received;
        if (const auto* alarm = dynamic_cast<const AlarmNotification*>(&n)) lastAlarm = alarm->AlarmPosition;
        if (onReceive) onReceive();
    }
    int received = 0;
    Engine::Vector3 lastAlarm;
    std::function<void()> onReceive;
};

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }
    Listener& At(Engine::Vector3 p) {
        auto& o = Engine::World::Current().CreateObject("Listener");
        // Placed before it is registered, so no push can find it at the default position.
        o.Node().SetPosition(p);
        auto* l = o.AddComponent<Listener>();
        manager().RegisterGameplayNotificationReceiver(*l);
        return *l;
    }
    static NotificationManager& manager() { return *NotificationManager::Instance(); }
};

TEST_F(NotificationManagerTest, RadiusIsMeasuredIn3DOrOnTheGroundPlane) {
    struct Case {
        Engine::Vector3 receiver;
        float radius;
        bool use3D, reached;
    };
    // The radius is inclusive: (3, 0, 4) is exactly 5 away and is reached, while 4.01 makes it
    // about 5.008 and is not. In 3D, (3, 5, 0) is about 5.83 away, well outside 3.
    const Case cases[] = {
        {{3, 5, 0}, 3, false, true},                              // 5 above, 3 across: the ground plane ignores height
        {{3, 5, 0}, 3, true, false}, {{0, 3, 0}, 3, true, true},  // exactly at r
        {{3, 0, 4}, 5, false, true}, {{3, 0, 4.01f}, 5, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationManager::Reaches({0, 0, 0}, c.radius, c.receiver, c.use3D), c.reached)
            << c.receiver.x << "," << c.receiver.y << "," << c.receiver.z << " r " << c.radius;

    Listener& near = At({1, 9, 1});
    Listener& far = At({10, 0, 0});
    // The first point is the centre and the second is the alarm position carried to receivers. The
    // near listener is about 1.41 across the ground but over 9 away in 3D, so this push measures
    // on the ground plane.
    manager().PushAlarm({0, 0, 0}, {7, 0, 7}, 2);
    EXPECT_EQ(near.received, 1);
    EXPECT_EQ(near.lastAlarm.x, 7);
    EXPECT_EQ(far.received, 0);
}

TEST_F(NotificationManagerTest, ReceiversMayUnregisterOrRegisterDuringAPush) {
    Listener& a = At({0, 0, 0});
    Listener& b = At({0, 0, 0});
    Listener& c = At({0, 0, 0});
    Listener* late = nullptr;
    a.onReceive = [&] {
        manager().UnregisterGameplayNotificationReceiver(a);
        manager().UnregisterGameplayNotificationReceiver(b);
        // Registered during the push, so it is first notified by the next one.
        if (!late) late = &At({0, 0, 0});
    };
    manager().PushAlarm({0, 0, 0}, {}, 1);
    EXPECT_EQ(a.received, 1);
    EXPECT_EQ(b.received, 0);  // removed before its turn
    EXPECT_EQ(c.received, 1);  // not skipped
    EXPECT_EQ(late->received, 0);
    // Three registered, two removed and one added leaves c and the late one.
    EXPECT_EQ(manager().ReceiverCount(), 2);

    manager().RegisterGameplayNotificationReceiver(c);         // twice: notified twice
    Engine::World::Current().DestroyImmediate(late->Owner());  // gone without unregistering
    manager().PushAlarm({0, 0, 0}, {}, 1);
    // One from the first push and two from the second.
    EXPECT_EQ(c.received, 3);
}

}  // namespace
}  // namespace KorVane::Tests

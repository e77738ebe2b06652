#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "framework/Gameplay/Notifications/IGameplayNotificationReceiver.h"
#include "framework/Gameplay/Notifications/INotification.h"
#include "framework/Helpers/Singleton.h"

namespace KorVane::Gameplay::Notifications {

// Broadcasts a notification to every registered receiver within its radius, measured in 3-D
// or on the ground plane (x, z). Receivers may register and unregister during a push: one
// removed is not notified any more, one added is first notified by the next push.
class NotificationManager : public Helpers::Singleton<NotificationManager> {
    BRAKMOR_REFLECTED(NotificationManager, Engine::Component)

public:
    // A receiver registered twice is notified twice.
    void RegisterGameplayNotificationReceiver(IGameplayNotificationReceiver& receiver);
    // Removes the first registration.
    void UnregisterGameplayNotificationReceiver(IGameplayNotificationReceiver& receiver);
    void Push(const INotification& notification, bool use3D);
    void PushAlarm(Engine::Vector3 worldPosition, Engine::Vector3 alarmPosition, float radius);

    int ReceiverCount() const;

    // Within r, edges included.
    static bool Reaches(Engine::Vector3 eventPosition, float radius, Engine::Vector3 receiverPosition, bool use3D);

private:
    // Receivers are components or other engine objects: a destroyed one reads as none.
    struct Entry {
        Engine::Ref<IGameplayNotificationReceiver> ref;
        IGameplayNotificationReceiver* receiver = nullptr;
        bool tracked = false;  // an engine object, seen through ref
        bool removed = false;
    };
    std::vector<Entry> receivers_;
    int pushing_ = 0;
};

}  // namespace KorVane::Gameplay::Notifications

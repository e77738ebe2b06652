/*
 * Delivers a notification synchronously: Push walks the receiver list, tests each distance with
 * Reaches and calls the receivers in registration order. Callbacks may change the list while it is
 * walked, so removal only marks an entry and the erasing waits until pushing_ is back at 0.
 * PushAlarm wraps its arguments in an AlarmNotification and takes the same path.
 */
#include "framework/Gameplay/Notifications/NotificationManager.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "framework/Gameplay/Notifications/AlarmNotification.h"

namespace KorVane::Gameplay::Notifications {

BRAKMOR_REFLECT(NotificationManager) {}

void NotificationManager::RegisterGameplayNotificationReceiver(IGameplayNotificationReceiver& receiver) {
    // An engine object can be followed through its Ref after it is destroyed. Any other receiver
    // is reached by its plain pointer, so it must unregister before it dies.
    const bool tracked = dynamic_cast<const Engine::Object*>(&receiver) != nullptr;
    receivers_.push_back({Engine::Ref<IGameplayNotificationReceiver>(&receiver), &receiver, tracked, false});
}

void NotificationManager::UnregisterGameplayNotificationReceiver(IGameplayNotificationReceiver& receiver) {
    for (auto& e : receivers_) {
        if (!e.removed && e.receiver == &receiver) {
            e.removed = true;  // erased once no push walks the list
            break;
        }
    }
    // Erasing during a push would shift the entries under the loop in Push, so the push that ends
    // last does it instead.
    if (pushing_ == 0) std::erase_if(receivers_, [](const Entry& e) { return e.removed; });
}

int NotificationManager::ReceiverCount() const {
    return static_cast<int>(
        std::count_if(receivers_.begin(), receivers_.end(), [](const Entry& e) { return !e.removed; }));
}

bool NotificationManager::Reaches(Engine::Vector3 eventPosition, float radius, Engine::Vector3 receiverPosition,
                                  bool use3D) {
    const float dx = receiverPosition.x - eventPosition.x;
    const float dy = use3D ? receiverPosition.y - eventPosition.y : 0.0f;
    const float dz = receiverPosition.z - eventPosition.z;
    // Squares are compared, which needs no root. With the event at the origin and radius 5, a
    // receiver at (3, 10, 4) is reached on the ground plane (25 <= 25) but not in 3-D (125 > 25).
    return dx * dx + dy * dy + dz * dz <= radius * radius;
}

void NotificationManager::Push(const INotification& notification, bool use3D) {
    const Engine::Vector3 position = notification.EventPosition();
    const float radius = notification.EventRadius();
    // A depth count and not a flag, since a receiver may push again from its callback; the inner
    // push must not erase entries the outer one still walks.
    ++pushing_;
    // Receivers added meanwhile wait for the next push.
    const size_t count = receivers_.size();
    // Indexing survives a registration made by a callback, which may move the vector's storage and
    // would break iterators.
    for (size_t i = 0; i < count; ++i) {
        if (receivers_[i].removed) continue;
        // A receiver that is not an engine object has no handle: its registration stands for it.
        IGameplayNotificationReceiver* receiver =
            receivers_[i].tracked ? receivers_[i].ref.Get() : receivers_[i].receiver;
        if (!receiver) continue;
        if (Reaches(position, radius, receiver->SceneAnchor().Position(), use3D))
            receiver->OnNotificationReceived(notification);
    }
    if (--pushing_ == 0) std::erase_if(receivers_, [](const Entry& e) { return e.removed; });
}

void NotificationManager::PushAlarm(Engine::Vector3 worldPosition, Engine::Vector3 alarmPosition, float radius) {
    Push(AlarmNotification(worldPosition, radius, alarmPosition), false);
}

}  // namespace KorVane::Gameplay::Notifications

#pragma once

namespace Engine {
class SceneNode;
}

namespace KorVane::Gameplay::Notifications {

class INotification;

// A listener of gameplay notifications; its node's world position decides whether one reaches it.
class IGameplayNotificationReceiver {
public:
    virtual ~IGameplayNotificationReceiver() = default;
    virtual Engine::SceneNode& SceneAnchor() = 0;
    virtual void OnNotificationReceived(const INotification& notification) = 0;
};

}  // namespace KorVane::Gameplay::Notifications

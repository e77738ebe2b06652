#pragma once
#include "engine/math/Vector3.h"

namespace KorVane::Gameplay::Notifications {

// Something that happened at a place and reaches receivers within a radius.
class INotification {
public:
    virtual ~INotification() = default;
    virtual Engine::Vector3 EventPosition() const = 0;
    virtual float EventRadius() const = 0;
};

}  // namespace KorVane::Gameplay::Notifications

#pragma once
#include "engine/math/Vector3.h"
#include "framework/Gameplay/Notifications/INotification.h"

namespace KorVane::Gameplay::Notifications {

// An alarm raised at a place, heard within a radius, with the position of its source.
struct AlarmNotification : INotification {
    Engine::Vector3 Position;
    float Radius = 0;
    Engine::Vector3 AlarmPosition;

    AlarmNotification(Engine::Vector3 position, float radius, Engine::Vector3 alarmPosition)
        : Position(position), Radius(radius), AlarmPosition(alarmPosition) {}
    Engine::Vector3 EventPosition() const override { return Position; }
    float EventRadius() const override { return Radius; }
};

}  // namespace KorVane::Gameplay::Notifications

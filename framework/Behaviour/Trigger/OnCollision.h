#pragma once
#include <cstdint>

#include "engine/physics/IContactHandler.h"
#include "framework/Behaviour/Trigger/Trigger.h"

namespace KorVane::Behaviour {

// Activates when a collision begins with an object on a layer of CollisionLayerMask.
class OnCollision : public Trigger, public Engine::IContactHandler {
    BRAKMOR_REFLECTED(OnCollision, Trigger)

public:
    std::int32_t CollisionLayerMask = -1;

    void OnContactBegin(const Engine::Contact& contact) override;
};

}  // namespace KorVane::Behaviour

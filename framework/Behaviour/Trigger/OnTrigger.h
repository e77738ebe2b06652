#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/IContactHandler.h"
#include "framework/Behaviour/Trigger/Trigger.h"

namespace KorVane::Behaviour {

// On a trigger volume: activates when a collider on a layer of TriggerLayerMask enters (and,
// with UseOnTriggerStay, every physics step while one stays), counts the colliders inside and
// raises the exit events when one leaves, the exit-and-empty ones when the last has left. A
// collider destroyed or deactivated inside leaves too (the physics world ends its pairs).
class OnTrigger : public Trigger, public Engine::IContactHandler {
    BRAKMOR_REFLECTED(OnTrigger, Trigger)

public:
    std::int32_t TriggerLayerMask = -1;
    bool UseOnTriggerStay = false;
    Engine::Event<> TriggerExitEvent;
    Engine::Event<> TriggerExitAction;
    Engine::Event<> TriggerExitAndEmptyEvent;
    Engine::Event<> TriggerExitAndEmptyAction;

    int ColliderCounter() const { return static_cast<int>(inside_.size()); }

    void OnTriggerBegin(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerEnd(Engine::Collider& other) override;

private:
    bool InMask(const Engine::Collider& other) const;

    // The colliders counted in, so an exit is matched to its own enter: one that changed
    // layer inside, or an end without a begin, never drives the count below zero.
    std::vector<const Engine::Collider*> inside_;
};

}  // namespace KorVane::Behaviour

#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IContactHandler.h"
#include "framework/Combat/Health/ImpactProperties.h"
#include "framework/Helpers/Easing.h"

namespace Brakmor {

// A door that swings open, once, away from whoever walks into its trigger, and then cuts the
// navigation mesh so that agents walk around it. A hit stops it where it is for good.
class DoorProperties : public KorVane::Combat::Health::ImpactProperties, public Engine::IContactHandler {
    BRAKMOR_REFLECTED(DoorProperties, KorVane::Combat::Health::ImpactProperties)

public:
    static constexpr float MINIMUM_EXECUTION_TIME = 0.01f;

    Engine::Ref<Engine::Collider> DoorTrigger;
    std::uint32_t TriggerLayerMask = 0;
    float ExecutionTime = 1;
    // Open local rotation, Euler degrees; negated when the door is entered from its front.
    Engine::Vector3 TargetRotation;
    KorVane::Helpers::Easing::EaseType EaseType = KorVane::Helpers::Easing::EaseType::linear;

    bool DoorMoving() const { return doorMoving_; }
    float Timer() const { return timer_; }

    // `direction` points from the door to whoever opens it.
    void OpenDoor(Engine::Vector3 direction);

    void HandleImpact(Engine::Vector3 hitPoint, Engine::Quaternion attackerRotation) override;
    void OnCreate() override;
    void OnTriggerBegin(Engine::Collider& other) override;
    void OnUpdate() override;

private:
    float timer_ = 0;
    bool doorMoving_ = false;
    // Contacts of one physics step arrive together, after the trigger was switched off by the
    // first: only that one may open (and flip) the door.
    bool triggered_ = false;
    Engine::Quaternion startRotation_;
    Engine::Quaternion finalRotation_;
    Engine::Ref<Engine::NavigationObstacle> obstacle_;
};

}  // namespace Brakmor

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/physics/IContactHandler.h"
#include "framework/Combat/Fragments/IFragmentProps.h"
#include "framework/Helpers/PhysicsHelper.h"

namespace KorVane::Combat::Fragments {

// A prepared piece of a building, wall or prop. Disabled until shot loose; then a body watched
// by its storage, frozen into static scenery once it rests.
class FragmentProps : public Engine::Component, public IFragmentProps, public Engine::IContactHandler {
    BRAKMOR_REFLECTED(FragmentProps, Engine::Component)

public:
    static constexpr int GROUNDED_TRIGGER_LAYER = 29;
    static constexpr float GROUNDED_CHECKING_INTERVAL = 0.5f;
    static constexpr float NORMAL_MIN_SQR_DISTANCE_TO_FREEZE = 1.0f;
    static constexpr float WARNING_MIN_SQR_DISTANCE_TO_FREEZE = 0.25f;

    Helpers::PhysicsHelper::MaterialType MaterialType = Helpers::PhysicsHelper::MaterialType::DEFAULT;
    float Mass = 100;

    float FragmentMass() const override { return Mass; }
    void Activate(Engine::RigidBody& body, FragmentsStorage* storage) override;

    // Freezes when the body sleeps or is slow by the fixed bounds; never unregisters.
    bool CheckSleepingOrResting();
    // The rest test of the storage's level; freezes and true when it passes. A fragment whose
    // body is gone (a kill zone took it) is frozen too, so it reaches the merger static.
    bool CheckSleeping(bool unregister = true);
    void Freeze(bool unregister = true);
    // Mass from the mesh's volume and the material's density; a preparation tool.
    void CalculateMassByVolume();

    float Timer() const { return timer_; }
    void SetTimer(float time) { timer_ = time; }
    bool HasContactWithGround() const { return hasContactWithGround_; }
    Engine::RigidBody* Body() const { return rb_.Get(); }
    FragmentsStorage* Storage() const { return fragStorage_.Get(); }

    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerBegin(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerEnd(Engine::Collider& other) override;

private:
    static bool IsGround(const Engine::Collider& other);
    void TouchGround();
    bool Sleeps() const;
    bool IsSlow(float velocitySqr, float angularSqr) const;
    float SqrDistanceMoved() const;

    float timer_ = 0;
    Engine::Vector3 initialLocalPosition_;
    bool hasContactWithGround_ = false;
    Engine::Ref<Engine::RigidBody> rb_;
    Engine::Ref<FragmentsStorage> fragStorage_;
};

}  // namespace KorVane::Combat::Fragments

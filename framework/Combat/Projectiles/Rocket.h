#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/Combat/Projectiles/Projectile.h"

namespace Engine {
class AudioSource;
}
namespace KorVane::Gameplay {
class IGameplayManager;
}
namespace KorVane::Helpers {
class SharedParticleSystem;
}

namespace KorVane::Combat::Projectiles {

// A projectile under its own power: launched with a random roll, it may home on a target
// node at a limited turn rate and screw along a corkscrew, and leaves exhaust puffs from the
// level's shared emitter at regular distances.
class Rocket : public Projectile {
    BRAKMOR_REFLECTED(Rocket, Projectile)

public:
    int ExhaustJetSharedParticleSystemId = -1;
    Engine::Ref<Engine::SceneObject> ExhaustJetPosition;
    float ExhaustJetEmittingDistance = 1;
    // Degrees per second.
    float RotationSpeed = 95;
    Engine::Ref<Engine::SceneObject> FollowTarget;
    // Corkscrew turns per second.
    float Frequency = 0.8f;
    float Amplitude = 1;
    Engine::AssetRef<Engine::AudioClip> RocketFlyingSound;

    bool JitterEnabled() const { return jitterEnabled_; }
    // Degrees per second of this flight: Frequency x 360 with a random sign per launch.
    float AngularFrequency() const { return angularFrequency_; }
    Engine::Vector3 TargetDirection() const { return targetDirection_; }
    // The level's exhaust emitter; null without a director or for an index it does not have.
    Helpers::SharedParticleSystem* ExhaustJet() const;

    virtual void PlayRocketFlyingSound();

    void OnCreate() override;
    void OnSpawned() override;
    void OnFixedStep() override;

private:
    void Steer(float dt);
    void EmitExhaust();

    // The emitter belongs to the director; it is used only while the director lives.
    Helpers::SharedParticleSystem* exhaustJet_ = nullptr;
    Engine::Ref<Gameplay::IGameplayManager> exhaustOwner_;
    Engine::Vector3 prevEmittingPosition_;
    float sqrExhaustJetEmittingDistance_ = 1;
    Engine::Vector3 targetDirection_;
    Engine::Vector3 rotationVector_;
    bool jitterEnabled_ = false;
    // Derived at every launch, never written back to Frequency: a second creation or any
    // number of reuses cannot compound it.
    float angularFrequency_ = 0;
    Engine::Ref<Engine::AudioSource> audioSource_;
};

}  // namespace KorVane::Combat::Projectiles

/*
 * Flies the rocket one fixed step at a time. Spawning clears what the last flight left, looks up
 * the shared exhaust emitter again, picks a random roll and starts the flying sound. Each step
 * then runs the base projectile's step, steers if there is a target or a corkscrew, and emits
 * exhaust last. Steering reads the node's heading and writes velocity and rotation to the rigid
 * body, so without a body the rocket is not steered but can still leave puffs.
 */
#include "framework/Combat/Projectiles/Rocket.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/SharedParticleSystem.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::Combat::Projectiles {

BRAKMOR_REFLECT(Rocket) {
    type.Field("ExhaustJetSharedParticleSystemId", &Rocket::ExhaustJetSharedParticleSystemId);
    type.Field("ExhaustJetPosition", &Rocket::ExhaustJetPosition);
    type.Field("ExhaustJetEmittingDistance", &Rocket::ExhaustJetEmittingDistance);
    type.Field("RotationSpeed", &Rocket::RotationSpeed);
    type.Field("FollowTarget", &Rocket::FollowTarget);
    type.Field("Frequency", &Rocket::Frequency);
    type.Field("Amplitude", &Rocket::Amplitude);
    type.Field("RocketFlyingSound", &Rocket::RocketFlyingSound);
}

// The raw emitter pointer cannot tell when it goes stale, so the reference to its owner is tested
// in its place.
Helpers::SharedParticleSystem* Rocket::ExhaustJet() const { return exhaustOwner_ ? exhaustJet_ : nullptr; }

void Rocket::OnCreate() {
    Projectile::OnCreate();
    // Settled at creation: changing Frequency or Amplitude later does not switch the corkscrew on
    // or off, though the next spawn does take its speed from the new Frequency.
    jitterEnabled_ = Frequency > 0 && Amplitude > 0;
    audioSource_ = Owner().GetComponent<Engine::AudioSource>();
}

void Rocket::OnSpawned() {
    Projectile::OnSpawned();
    exhaustJet_ = nullptr;
    exhaustOwner_.Reset();
    if (const Gameplay::GameManager* manager = Gameplay::GameManager::Instance())
        if (Gameplay::IGameplayManager* director = manager->GameplayManager()) {
            exhaustJet_ = director->GetSharedParticleSystem(ExhaustJetSharedParticleSystemId);
            exhaustOwner_ = director;
        }
    prevEmittingPosition_ = Engine::Vector3::Zero();
    sqrExhaustJetEmittingDistance_ = ExhaustJetEmittingDistance * ExhaustJetEmittingDistance;
    targetDirection_ = Node().Forward();

    const float roll = Engine::Random::Range(0.0f, 360.0f);
    // The up vector is turned about the local forward axis and then taken into world space, so it
    // stays square to the heading and changes only the roll.
    rotationVector_ =
        Node().Rotation() * (Engine::Quaternion::AngleAxis(roll, Engine::Vector3::Forward()) * Engine::Vector3::Up());
    if (Engine::RigidBody* body = rigidbody_.Get())
        body->SetRotation(Engine::Quaternion::LookRotation(Node().Forward(), rotationVector_));
    // A Frequency of 0.8 gives 288 or -288 degrees per second, the sign choosing which way the
    // corkscrew winds.
    angularFrequency_ = Frequency * 360 * static_cast<float>(Helpers::Utils::RandomSign());
    PlayRocketFlyingSound();
}

void Rocket::PlayRocketFlyingSound() {
    Engine::AudioSource* source = audioSource_.Get();
    if (!RocketFlyingSound || !source) return;
    source->Loop = true;
    source->Clip = RocketFlyingSound;
    source->Play();
}

void Rocket::OnFixedStep() {
    Projectile::OnFixedStep();
    if (FollowTarget || jitterEnabled_) Steer(Engine::Time::FixedDeltaTime());
    EmitExhaust();
}

void Rocket::Steer(float dt) {
    Engine::RigidBody* body = rigidbody_.Get();
    if (!body) return;
    const Engine::Vector3 forward = Node().Forward();
    // Velocity is set along the nose at every step, so turning the body is what bends the path.
    body->SetVelocity(forward * Velocity);
    Engine::Quaternion r = body->Rotation();
    if (jitterEnabled_) {
        const Engine::Vector3 lift{0, Velocity != 0 ? dt * Amplitude / Velocity : 0.0f, 0};
        // This vector becomes the body's up direction below, so the next step turns on from there
        // and the roll builds up. At 288 degrees per second and a step of 0.02 s it advances 5.76
        // degrees.
        rotationVector_ = Node().Rotation() *
                          (Engine::Quaternion::AngleAxis(dt * angularFrequency_, Engine::Vector3::Forward()) * lift);
        r = Engine::Quaternion::LookRotation(forward + rotationVector_, rotationVector_);
    }
    if (const Engine::SceneObject* target = FollowTarget.Get()) {
        const Engine::Vector3 toTarget = target->Node().Position() - Node().Position();
        const float length = toTarget.Magnitude();
        // On top of the target there is no direction to turn to: keep flying as pointed.
        if (length > 1e-5f) {
            targetDirection_ = toTarget / length;
            // Passing the current up direction keeps the corkscrew's roll while the nose turns to
            // the target.
            const Engine::Quaternion look =
                Engine::Quaternion::LookRotation(targetDirection_, r * Engine::Vector3::Up());
            // The turn is capped per step: 95 degrees per second over 0.02 s allows 1.9 degrees.
            r = Engine::Quaternion::RotateTowards(r, look, RotationSpeed * dt);
        } else {
            targetDirection_ = Engine::Vector3::Zero();
        }
    }
    body->SetRotation(r);
}

void Rocket::EmitExhaust() {
    Helpers::SharedParticleSystem* jet = ExhaustJet();
    if (!jet) return;
    const Engine::SceneObject* at = ExhaustJetPosition.Get();
    const Engine::Vector3 p = at ? at->Node().Position() : Node().Position();
    // Squared lengths avoid a square root. The test is strict and gives at most one puff per step:
    // moving 0.5 a step with a distance of 1, the puff comes on the third step, at 1.5.
    if ((p - prevEmittingPosition_).SqrMagnitude() > sqrExhaustJetEmittingDistance_) {
        jet->Emit(1, p);
        prevEmittingPosition_ = p;
    }
}

}  // namespace KorVane::Combat::Projectiles

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/physics/IContactHandler.h"
#include "engine/pool/IPoolable.h"
#include "framework/Combat/Health/AttackMode.h"

namespace Engine {
class Collider;
struct Contact;
}  // namespace Engine

namespace KorVane::Combat::Health {

class Health;
class ImpactProperties;

// A pooled damage dealer: damages the Health it touches, deals area damage when its radius
// is large enough and shows the impact the hit object defines. One hit per spawn.
class Attack : public Engine::Component, public Engine::IPoolable, public Engine::IContactHandler {
    BRAKMOR_REFLECTED(Attack, Engine::Component)

public:
    static constexpr float MIN_DAMAGE_RADIUS = 0.5f;
    static constexpr float MIN_EXPLOSION_RADIUS = 0.5f;

    float Damage = 10;
    float DamageRadius = 0.5f;
    AttackMode Mode = AttackMode::Trigger;
    std::uint32_t HitLayerMask = 0;
    bool IgnoreImpactProperties = false;

    bool Hit() const { return hit_; }
    Engine::Vector3 HitPoint() const { return hitPoint_; }

    // The Health found on the object (after applying damage to it), or null.
    virtual Health* CauseDamage(Engine::SceneObject& other);
    virtual Health* CauseExplosionDamage(Engine::SceneObject& other, Engine::Vector3 worldPosition);
    // Area damage around the point to everything on the mask except the direct hit.
    virtual void Explode(Engine::Vector3 worldPosition, Engine::Collider* directHit = nullptr);
    virtual ImpactProperties* TryGetImpactProperties(Engine::Collider& other);
    virtual ImpactProperties* TryGetImpactProperties(const Engine::Contact& collision);

    void OnSpawned() override { hit_ = false; }
    void OnDespawned() override {}
    void OnTriggerBegin(Engine::Collider& other) override;
    void OnContactBegin(const Engine::Contact& collision) override;

protected:
    // The contact filters.
    virtual bool AcceptsTrigger(const Engine::Collider& other) const;
    virtual bool AcceptsCollision(const Engine::Contact& collision) const;
    bool LayerInMask(const Engine::SceneObject& object) const;
    // Damage to the object, else to the object of the body the collider rides on, else (riding
    // on no body) to the nearest object above it with a Health.
    Health* DamageColliderOwner(Engine::Collider& other);
    Health* DamageContactOwner(const Engine::Contact& collision);
    // Area damage over the colliders now in the shared buffer of PhysicsHelper.
    void DamageCollidersInBuffer(Engine::Vector3 worldPosition, const Engine::Collider* directHit);

    bool hit_ = false;
    Engine::Vector3 hitPoint_;
};

}  // namespace KorVane::Combat::Health

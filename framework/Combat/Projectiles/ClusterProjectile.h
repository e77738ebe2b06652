#pragma once
#include "engine/core/Ref.h"
#include "framework/Combat/Projectiles/Projectile.h"

namespace Engine {
class SphereCollider;
}

namespace KorVane::Combat::Projectiles {

// A projectile that bursts into a spray of sub-projectiles when its forward trigger zone
// meets scenery, when it hits or when its lifetime runs out.
class ClusterProjectile : public Projectile {
    BRAKMOR_REFLECTED(ClusterProjectile, Projectile)

public:
    Engine::TemplateRef ClusterProjectiles;
    int ClusterProjectileCount = 8;
    float ClusterAngle = 90;
    Engine::Ref<Engine::SphereCollider> TriggerZone;

    virtual Projectile* LaunchClusterProjectile();
    void DestroyMe() override;

    void OnCreate() override;
    void OnSpawned() override;
    void OnTriggerBegin(Engine::Collider& other) override;

protected:
    bool AcceptsTrigger(const Engine::Collider& other) const override;

private:
    float defaultTriggerDistance_ = 0;
};

}  // namespace KorVane::Combat::Projectiles

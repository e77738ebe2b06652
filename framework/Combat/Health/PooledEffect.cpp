/*
 * Scales an effect over its lifetime and hands it back to the pool through a scheduled DespawnMe.
 * OnCreate records the template scale once, before OnSpawned changes it; each later scale is
 * computed from that record, so reuse does not compound it.
 */
#include "framework/Combat/Health/PooledEffect.h"

#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Combat/Health/EffectSpawner.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(PooledEffect) {
    type.Field("Lifetime", &PooledEffect::Lifetime);
    type.Field("StartScale", &PooledEffect::StartScale);
    type.Field("EndScale", &PooledEffect::EndScale);
    type.Method("DespawnMe", &PooledEffect::DespawnMe);
}

void PooledEffect::OnCreate() { templateScale_ = Node().LocalScale(); }

void PooledEffect::OnSpawned() {
    age_ = 0;
    Node().SetLocalScale(templateScale_ * StartScale);
    Schedule("DespawnMe", Lifetime);
}

// With a template scale of 2, StartScale 1, EndScale 3 and half the lifetime gone, the factor is 2
// and the scale 4. A Lifetime of 0 goes straight to EndScale.
void PooledEffect::OnUpdate() {
    age_ += Engine::Time::DeltaTime();
    const float t = Lifetime > 0 ? Engine::Math::Clamp01(age_ / Lifetime) : 1.0f;
    Node().SetLocalScale(templateScale_ * Engine::Math::Lerp(StartScale, EndScale, t));
}

// Cancelling the timer keeps an early return from cutting short the instance's next use.
void PooledEffect::OnDespawned() {
    CancelScheduled("DespawnMe");
    Node().SetLocalScale(templateScale_);
}

void PooledEffect::DespawnMe() {
    if (Owner().IsDestroyed()) return;
    // On a part of the effect, the whole pooled instance goes back.
    Engine::ObjectPool& pool = Engine::World::Current().System<Engine::ObjectPool>();
    for (Engine::SceneNode* n = &Node(); n; n = n->Parent())
        if (pool.IsSpawned(n->Owner())) {
            pool.Despawn(n->Owner());
            return;
        }
    EffectSpawner::Despawn(Owner());
}

}  // namespace KorVane::Combat::Health

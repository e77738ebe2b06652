#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "framework/Combat/Health/Health.h"
#include "game/Gameplay/NPCs/IAttackable.h"

namespace Brakmor {

class Player;

// Ties a Health to what the object shows: the living and damage models, the damage material,
// the low-health effect, and the score paid into wallet 0 when it dies. Health's events reach
// the virtual handlers, so a derived kind's override is what runs.
class DestructibleBaseClass : public Engine::Component, public IAttackable {
    BRAKMOR_REFLECTED(DestructibleBaseClass, Engine::Component)

public:
    // When empty at creation: the one on this object, else the first below it.
    Engine::Ref<KorVane::Combat::Health::Health> Health;
    Engine::AssetRef<Engine::Material> DamageMaterial;
    // Negative scores are taken out of wallet 0, never below zero.
    int Score = 0;
    Engine::Ref<Engine::ParticleSystem> LowHealthAnimation;

    // IAttackable
    bool IsAlive() const override;
    Engine::SceneObject& AttackableObject() const override { return Owner(); }
    Engine::Vector3 GetAttackPosition() const override;
    Engine::Vector3 GetVelocity() const override { return {}; }
    // Around every renderer found at creation; the zero box without any.
    Engine::Bounds GetBounds() const override;

    virtual void Die();
    virtual void DamageReceived(float damage);
    virtual void LowHealth(bool isLowHealth);
    virtual void LowHealthAnimationComplete();
    virtual void ExplosionDamageReceived(Engine::Vector3 worldPos, float damage);
    virtual void EnableDamageModel();
    virtual void DisableDamageModel();
    virtual void ReplaceMaterials();
    virtual void EnableOutline(bool enabled);
    virtual void GainScore();

    bool OutlineEnabled() const { return outlineEnabled_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

protected:
    Player* LevelPlayer() const { return player_.Get(); }

private:
    void BindHealth();
    void UnbindHealth();

    Engine::Ref<Player> player_;
    std::vector<Engine::Ref<Engine::RendererComponent>> renderers_;
    Engine::Ref<KorVane::Combat::Health::Health> boundHealth_;
    unsigned zeroHealthId_ = 0, damagedId_ = 0, lowHealthId_ = 0, explosionId_ = 0;
    bool outlineEnabled_ = false;
};

}  // namespace Brakmor

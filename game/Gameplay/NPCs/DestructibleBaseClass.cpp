/*
 * Connects a Health's events to virtual handlers that change how the object looks and pay its
 * score. OnCreate gathers the renderers, finds a Health and subscribes; OnStart puts the object
 * into its undamaged look; OnDestroy unsubscribes and cancels scheduled calls. When health reaches
 * zero, Die enables the damage model, swaps the materials and pays the score. The renderers
 * gathered at creation serve the bounds, the material swap and the outline.
 */
#include "game/Gameplay/NPCs/DestructibleBaseClass.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/Helpers/Extensions/BoundsExtensions.h"
#include "framework/Shaders/JumpFloodOutlineRenderer.h"
#include "framework/Wallet/WalletsManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Player/Player.h"

namespace Brakmor {

BRAKMOR_REFLECT(DestructibleBaseClass) {
    type.Field("Health", &DestructibleBaseClass::Health);
    type.Field("DamageMaterial", &DestructibleBaseClass::DamageMaterial);
    type.Field("Score", &DestructibleBaseClass::Score);
    type.Field("LowHealthAnimation", &DestructibleBaseClass::LowHealthAnimation);
}

void DestructibleBaseClass::OnCreate() {
    if (GameplayManager* director = GameplayManager::Instance()) player_ = director->GetPlayer();
    std::vector<Engine::RendererComponent*> found;
    Owner().GetComponentsInChildren(found, true);
    renderers_.assign(found.begin(), found.end());
    if (!Health) {
        Health = Owner().GetComponent<KorVane::Combat::Health::Health>();
        if (!Health) Health = Owner().GetComponentInChildren<KorVane::Combat::Health::Health>(true);
    }
    // Without a Health nothing can damage the object: it stays as it is, and says so.
    if (!Health) {
        Engine::Log::Error("'" + Owner().Name() + "' has no Health: it cannot be damaged");
        return;
    }
    BindHealth();
}

void DestructibleBaseClass::BindHealth() {
    KorVane::Combat::Health::Health& health = *Health;
    // Remembered apart from the public Health field, so that UnbindHealth reaches the object these
    // ids belong to even if the field is reassigned.
    boundHealth_ = &health;
    // The handlers capture this, so the ids must be kept: a Health outliving this object would
    // otherwise call into a destroyed one.
    zeroHealthId_ = health.OnZeroHealth.Subscribe([this] { Die(); });
    damagedId_ = health.OnDamaged.Subscribe([this](float damage) { DamageReceived(damage); });
    lowHealthId_ = health.OnLowHealth.Subscribe([this](bool low) { LowHealth(low); });
    explosionId_ = health.OnExplosionDamageReceived.Subscribe(
        [this](Engine::Vector3 position, float damage) { ExplosionDamageReceived(position, damage); });
}

void DestructibleBaseClass::UnbindHealth() {
    KorVane::Combat::Health::Health* health = boundHealth_.Get();
    // Empty when nothing was bound or the Health is already gone; the reset at the end makes a
    // second call harmless.
    if (!health) return;
    health->OnZeroHealth.Unsubscribe(zeroHealthId_);
    health->OnDamaged.Unsubscribe(damagedId_);
    health->OnLowHealth.Unsubscribe(lowHealthId_);
    health->OnExplosionDamageReceived.Unsubscribe(explosionId_);
    boundHealth_.Reset();
}

void DestructibleBaseClass::OnStart() {
    DisableDamageModel();
    // Goes through the virtual handler, so an override also starts from the state of health not
    // being low.
    LowHealth(false);
}

void DestructibleBaseClass::OnDestroy() {
    UnbindHealth();
    CancelAllScheduled();
}

bool DestructibleBaseClass::IsAlive() const {
    const KorVane::Combat::Health::Health* health = Health.Get();
    return health && health->IsAlive();
}

Engine::Vector3 DestructibleBaseClass::GetAttackPosition() const { return Node().Position(); }

Engine::Bounds DestructibleBaseClass::GetBounds() const {
    std::vector<Engine::RendererComponent*> live;
    live.reserve(renderers_.size());
    // Renderers that no longer exist are left out, so the box covers just what remains.
    for (const auto& r : renderers_)
        if (Engine::RendererComponent* renderer = r.Get()) live.push_back(renderer);
    return BoundsExtensions::FromRenderers(live);
}

void DestructibleBaseClass::Die() {
    // Each step is virtual, so a derived kind can replace one of them and keep the sequence.
    EnableDamageModel();
    ReplaceMaterials();
    GainScore();
}

void DestructibleBaseClass::DamageReceived(float) {}

void DestructibleBaseClass::LowHealth(bool isLowHealth) {
    Engine::ParticleSystem* effect = LowHealthAnimation.Get();
    if (!effect) return;
    if (isLowHealth) {
        // DisableDamageModel and LowHealthAnimationComplete leave the effect's object inactive, so
        // it is activated before playing.
        effect->Owner().SetActive(true);
        effect->Play(true);
    } else {
        // Stopping keeps the object active; switching it off is left to
        // LowHealthAnimationComplete.
        effect->Stop(true);
    }
}

void DestructibleBaseClass::LowHealthAnimationComplete() {
    if (Engine::ParticleSystem* effect = LowHealthAnimation.Get()) effect->Owner().SetActive(false);
}

void DestructibleBaseClass::ExplosionDamageReceived(Engine::Vector3, float) {}

void DestructibleBaseClass::EnableDamageModel() {
    if (Engine::ParticleSystem* effect = LowHealthAnimation.Get()) effect->Stop(true);
}

void DestructibleBaseClass::DisableDamageModel() {
    if (Engine::ParticleSystem* effect = LowHealthAnimation.Get()) effect->Owner().SetActive(false);
}

void DestructibleBaseClass::ReplaceMaterials() {
    // Comes before the material check, so the outline goes even when there is no damage material.
    EnableOutline(false);
    if (!DamageMaterial) return;
    for (const auto& r : renderers_) {
        Engine::RendererComponent* renderer = r.Get();
        if (!renderer) continue;
        // The list keeps its length: a renderer with three material slots gets the damage material
        // three times.
        std::vector<Engine::AssetRef<Engine::Material>> materials = renderer->SharedMaterials();
        for (auto& m : materials) m = DamageMaterial;
        renderer->SetSharedMaterials(std::move(materials));
    }
}

// The outline on this object, when it has one; an outline listing no renderers takes those
// found at creation.
void DestructibleBaseClass::EnableOutline(bool enabled) {
    // Recorded before the lookup, so OutlineEnabled reports the last request even on an object
    // without an outline.
    outlineEnabled_ = enabled;
    auto* outline = Owner().GetComponent<JumpFloodOutlineRenderer>();
    if (!outline) return;
    if (outline->renderers.empty()) outline->renderers = renderers_;
    outline->SetEnabled(enabled);
}

void DestructibleBaseClass::GainScore() {
    if (Score == 0) return;
    if (auto* wallets = KorVane::Wallet::WalletsManager::Instance()) {
        // The sign selects the operation and the amount passed is positive: a Score of -50
        // withdraws up to 50.
        if (Score > 0)
            wallets->DepositAmountImmediately(0, Score);
        else
            wallets->WithdrawAmount(0, -Score, KorVane::Wallet::BalanceCheckBehaviour::WithdrawAvailableAmount);
    }
    // Shows the full signed Score one unit above the object, even if the wallet held less than the
    // amount to withdraw.
    if (GameplayManager* director = GameplayManager::Instance())
        director->DisplayFloatingScore(Node().Position() + Engine::Vector3{0, 1, 0}, Score);
}

}  // namespace Brakmor

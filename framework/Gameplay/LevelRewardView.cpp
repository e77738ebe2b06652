/*
 * Rolls a reward when the view is created, shows it at the end of a shake and settles the payment.
 * An upgrade point is granted during the roll itself, so its reveal only displays it, while a
 * currency amount is paid in ShowReward or, if that has not run, in AquireRewardImmediately. Both
 * paths test and set rewardAquired_, which is what keeps the amount from being paid twice.
 * OnCreate has to run before the reveal, because ShowReward branches on the type the roll chose.
 */
#include "framework/Gameplay/LevelRewardView.h"

#include "engine/content/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/Combat/Weapons/WeaponUpgradeRewardView.h"
#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Gameplay {

namespace {
// Shared by all the views and not owned here: the object must live as long as it is set.
IWeaponUpgradeRewards* weaponRewards = nullptr;
}

BRAKMOR_REFLECT(LevelRewardView) {
    type.Field("RewardIcon", &LevelRewardView::RewardIcon)
        .Field("Reward", &LevelRewardView::Reward)
        .Field("ParticleTemplate", &LevelRewardView::ParticleTemplate)
        .Field("Currency", &LevelRewardView::Currency)
        .Field("Amount", &LevelRewardView::Amount)
        .Field("WeaponUpgradeRewardProbability", &LevelRewardView::WeaponUpgradeRewardProbability)
        .Field("WeaponUpgradeRewardTemplate", &LevelRewardView::WeaponUpgradeRewardTemplate);
}

void LevelRewardView::SetWeaponUpgradeRewards(IWeaponUpgradeRewards* weapons) { weaponRewards = weapons; }

IWeaponUpgradeRewards* LevelRewardView::WeaponUpgradeRewards() { return weaponRewards; }

void LevelRewardView::OnCreate() {
    layoutRect_ = Owner().GetComponent<Engine::LayoutRect>();
    DefineRewardType();
}

void LevelRewardView::DefineRewardType() {
    rewardType_ = RewardType::Currency;
    // The draw may be exactly 0: a probability of 0 must still never pick a weapon.
    const float roll = Engine::Random::Value();
    // A roll equal to the probability still passes: at 0.25, a roll of 0.25 goes on to the weapon
    // draw and 0.26 keeps the currency.
    if (WeaponUpgradeRewardProbability <= 0 || roll > WeaponUpgradeRewardProbability) return;
    const int index = GetRandomWeaponAttributesWhereUpgradable(WEAPON_DRAWS);
    if (index < 0 || !weaponRewards) return;
    Combat::Weapons::WeaponAttributes* attributes = weaponRewards->Attributes(index);
    if (!attributes) return;
    // Granted only once nothing can fail any more; the returns above leave the currency reward in
    // place.
    weaponRewards->GrantUpgradePoint(index);
    weaponIndex_ = index;
    weaponTemplate_ = weaponRewards->WeaponTemplate(index);
    weaponAttributes_ = attributes;
    rewardType_ = RewardType::WeaponUpgrade;
    // The point is already given, so nothing is left to pay at the reveal or at teardown.
    rewardAquired_ = true;
}

int LevelRewardView::GetRandomWeaponAttributesWhereUpgradable(int tries) {
    // No weapons (or an empty list): nothing to draw from.
    if (!weaponRewards || weaponRewards->WeaponCount() < 1) return -1;
    // Random draws, not a scan, so the same weapon may come up twice and all tries may miss. With
    // one upgradable weapon in four and even draws, five tries miss about 24% of the time
    // (0.75^5), and the reward falls back to currency.
    for (int i = 0; i < tries; ++i) {
        ++weaponDraws_;
        const int index = Engine::Random::Range(0, weaponRewards->WeaponCount());
        if (weaponRewards->CanRewardWeaponUpgrade(index)) return index;
    }
    return -1;
}

void LevelRewardView::Initialize(int /*levelNum*/, float delayAnimation) {
    Engine::Image* icon = RewardIcon.Get();
    Engine::SceneObject* reward = Reward.Get();
    if (icon) icon->Owner().SetActive(true);
    float target = 1;
    if (reward) {
        reward->SetActive(false);
        // Read before the shrink below, as this is the scale the closing tween grows back to. Only
        // x is read, so a uniform scale is expected.
        target = reward->Node().LocalScale().x;
        reward->Node().SetLocalScale({0.01f, 0.01f, 0.01f});
    }
    // An earlier run must not go on animating the same nodes or reveal a second time.
    if (sequence_) sequence_->Kill();
    sequence_ = Engine::Tweens::NewSequence();
    sequence_->SetUnscaledTime(USE_UNSCALED_TIME_FOR_ANIMATIONS);
    if (delayAnimation > 0) sequence_->AppendInterval(delayAnimation);
    if (icon) {
        sequence_->Append(Engine::Tweens::ShakeRotation(icon->Node(), ANIMATION_DURATION, 18, 8, 90, false,
                                                        Engine::ShakeRandomness::Full));
        sequence_->Join(Engine::Tweens::Scale(icon->Node(), 1.35f, ANIMATION_DURATION));
    } else {
        // Without an icon the wait stays as long as the shake, so the reveal comes at the same
        // moment.
        sequence_->AppendInterval(ANIMATION_DURATION);
    }
    const Engine::Ref<LevelRewardView> self(this);
    // The callback sits between shake and growth, so the reward is active before it scales up.
    // With a delay of 0.5 the reveal comes at 2.0 and the growth ends at 2.35. The reference is
    // tested because the view may be gone by then.
    sequence_->AppendCallback([self] {
        if (self) self->ShowReward();
    });
    if (reward)
        sequence_->Append(
            Engine::Tweens::Scale(reward->Node(), target, 0.35f)->SetEase(Engine::Ease::OutBack).shared_from_this());
    sequence_->LinkTo(Owner());
}

void LevelRewardView::ShowReward() {
    if (Engine::Image* icon = RewardIcon.Get()) icon->Owner().SetActive(false);
    if (Engine::SceneObject* reward = Reward.Get()) reward->SetActive(true);
    InstantiateParticleEffect(Node());
    if (rewardType_ == RewardType::Currency) {
        // A repeated reveal, or one after an immediate payment, shows the effects but pays
        // nothing.
        if (rewardAquired_) return;
        rewardAquired_ = true;
        if (Wallet::WalletsManager* wallets = Wallet::WalletsManager::Instance()) {
            // The coins start at the view, in the local space of its canvas.
            Engine::Vector2 at{Node().Position().x, Node().Position().y};
            if (const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>(true)) {
                const Engine::Vector3 local = canvas->Node().InverseTransformPoint(Node().Position());
                at = {local.x, local.y};
            }
            wallets->CollectAmount(Currency.get(), Amount, at);
        }
        return;
    }
    if (!WeaponUpgradeRewardTemplate) return;
    Engine::SceneObject* view = Engine::Templates::Instantiate(*WeaponUpgradeRewardTemplate.target, &Node());
    if (!view) return;
    auto* popup = view->GetComponentInChildren<Combat::Weapons::WeaponUpgradeRewardView>();
    if (popup && weaponTemplate_) popup->Initialize(*weaponTemplate_, weaponAttributes_);
    // Raised even when the spawned view has no popup component to fill.
    OnWeaponUpgradeRewarded.Invoke(*view);
}

void LevelRewardView::InstantiateParticleEffect(Engine::SceneNode& parent) {
    if (!ParticleTemplate) return;
    Engine::SceneObject* effect =
        Engine::World::Current().System<Engine::ObjectPool>().Spawn(*ParticleTemplate.target, &parent);
    if (!effect) return;
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) particles->Play();
}

void LevelRewardView::AquireRewardImmediately() {
    if (rewardAquired_) return;
    rewardAquired_ = true;
    if (rewardType_ != RewardType::Currency) return;
    if (Wallet::WalletsManager* wallets = Wallet::WalletsManager::Instance())
        wallets->DepositAmountImmediately(Currency.get(), Amount);
}

void LevelRewardView::OnQuit() { AquireRewardImmediately(); }

// After OnQuit the flag is already set, so this second call pays nothing.
void LevelRewardView::OnDestroy() {
    AquireRewardImmediately();
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

}  // namespace KorVane::Gameplay

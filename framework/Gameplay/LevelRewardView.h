#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Gameplay/IWeaponUpgradeRewards.h"
#include "framework/Gameplay/RewardType.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Gameplay {

// The first-win reward of a level: rolled at creation (an upgrade point for a weapon that can
// take one, else an amount of a currency), revealed after a shake, then paid. A currency
// reward that was never revealed is paid when the view goes away, exactly once.
class LevelRewardView : public Engine::Component {
    BRAKMOR_REFLECTED(LevelRewardView, Engine::Component)

public:
    static constexpr float ANIMATION_DURATION = 1.5f;
    static constexpr bool USE_UNSCALED_TIME_FOR_ANIMATIONS = true;
    static constexpr int WEAPON_DRAWS = 5;

    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::SceneObject> Reward;
    Engine::TemplateRef ParticleTemplate;
    Engine::AssetRef<Wallet::Currency> Currency;
    std::int32_t Amount = 10;
    float WeaponUpgradeRewardProbability = 0.25f;
    Engine::TemplateRef WeaponUpgradeRewardTemplate;

    // The player's weapons, set by the weapons module; none: the reward is always the currency.
    static void SetWeaponUpgradeRewards(IWeaponUpgradeRewards* weapons);
    static IWeaponUpgradeRewards* WeaponUpgradeRewards();

    // Raised with the spawned weapon-upgrade view.
    Engine::Event<Engine::SceneObject&> OnWeaponUpgradeRewarded;

    void OnCreate() override;
    // Paid before the managers go away with the scene.
    void OnQuit() override;
    void OnDestroy() override;

    virtual void Initialize(int levelNum, float delayAnimation);
    virtual void ShowReward();
    virtual void InstantiateParticleEffect(Engine::SceneNode& parent);
    virtual void AquireRewardImmediately();

    RewardType GetRewardType() const { return rewardType_; }
    int WeaponIndex() const { return weaponIndex_; }
    const Engine::Template* RewardedWeaponTemplate() const { return weaponTemplate_; }
    bool RewardAquired() const { return rewardAquired_; }
    // Draws of the weapon roll, for tests.
    int WeaponDraws() const { return weaponDraws_; }

private:
    void DefineRewardType();
    int GetRandomWeaponAttributesWhereUpgradable(int tries);

    Engine::Ref<Engine::LayoutRect> layoutRect_;
    Engine::SequencePtr sequence_;
    RewardType rewardType_ = RewardType::Currency;
    int weaponIndex_ = -1;
    // Assets that outlive every view.
    const Engine::Template* weaponTemplate_ = nullptr;
    Combat::Weapons::WeaponAttributes* weaponAttributes_ = nullptr;
    int weaponDraws_ = 0;
    bool rewardAquired_ = false;
};

}  // namespace KorVane::Gameplay

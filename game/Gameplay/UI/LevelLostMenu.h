#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "framework/Menus/BasicMenu.h"
#include "framework/UI/NumberView.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine
namespace KorVane::Ads {
class AdsManager;
}
namespace KorVane::Wallet {
class PriceTagView;
}

namespace Brakmor {

// The game-over screen: slow motion while the window fades in; retry, the armory, and once
// per attempt a revive, by a rewarded ad when one is ready or by paying from wallet 0.
class LevelLostMenu : public KorVane::Menus::BasicMenu<LevelLostMenu> {
    BRAKMOR_REFLECTED(LevelLostMenu, KorVane::Menus::BasicMenuBase)

public:
    static constexpr float LEVEL_LOST_MENU_DURATION_FADE_IN = 1.25f;
    static constexpr int MAX_NUMBER_OF_REVIVES_PER_LEVEL = 1;
    static constexpr float REVIVE_INVULNERABILITY_DURATION = 6;
    static constexpr const char* HEAL_TRIGGER = "HealPlayerAction";

    Engine::Ref<Engine::Button> RetryButton;
    Engine::Ref<Engine::Button> HealAndContinueButton;
    Engine::Ref<Engine::Button> HealByWatchingAdButton;
    Engine::Ref<Engine::SceneObject> NoMoreHealingsRemaining;
    Engine::Ref<Engine::Button> ArmoryButton;
    Engine::Ref<KorVane::UI::NumberView> WeaponUpgradesNumberView;

    // Under the director's gameplay canvas.
    static LevelLostMenu* Open();

    void RestartLevel();
    void HealAndContinue();
    void HealWithAd();
    void OpenArmoryMenu();

    bool OnBackPressed() override;
    void AnimateWindowOpening() override;
    void Visible() override;
    void AnimateWindowClosing() override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Whether the ad button is the revive on offer.
    bool AdIsTheOffer() const { return adIsTheOffer_; }
    int RevivePrice() const;

private:
    void AdClosedEvent();
    void AdGrantedEvent();
    void InternalHealAndContinue();
    void OfferCurrencyRevive();
    bool WalletCoversPrice() const;
    void SetCurrencyButtonInteractable(bool interactable) const;
    void UpdateWeaponsAndTotalAvailableWeaponUpgradePoints();

    Engine::Ref<KorVane::Wallet::PriceTagView> priceTag_;
    Engine::Ref<KorVane::Ads::AdsManager> ads_;
    bool adIsTheOffer_ = false;
    int upgradePoints_ = 0;
    bool weaponsMayHaveChanged_ = false;
    bool revived_ = false;
    Engine::Subscription retry_, heal_, healAd_, armory_;
    Engine::Subscription adClosed_, adFailed_, adGranted_;
};

}  // namespace Brakmor

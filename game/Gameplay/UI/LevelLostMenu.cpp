/*
 * Runs the game-over screen from its opening to a retry or a revive. OnCreate chooses the revive
 * on offer and disables the buttons; the opening sequence ends in Visible, which enables those
 * that apply. A revive is paid for in HealAndContinue or earned through the ad events, and both
 * meet in InternalHealAndContinue, which revived_ lets through once. When an ad cannot be shown or
 * ends without a reward, the currency button takes over. The time scale, weapon buttons and
 * game-over flag belong to the level, and a revive sets them back.
 */
#include "game/Gameplay/UI/LevelLostMenu.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "framework/Wallet/PriceTagView.h"
#include "framework/Wallet/Wallet.h"
#include "framework/Wallet/WalletsManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/UI/GameScreens.h"

namespace Brakmor {

BRAKMOR_REFLECT(LevelLostMenu) {
    type.Field("RetryButton", &LevelLostMenu::RetryButton)
        .Field("HealAndContinueButton", &LevelLostMenu::HealAndContinueButton)
        .Field("HealByWatchingAdButton", &LevelLostMenu::HealByWatchingAdButton)
        .Field("NoMoreHealingsRemaining", &LevelLostMenu::NoMoreHealingsRemaining)
        .Field("ArmoryButton", &LevelLostMenu::ArmoryButton)
        .Field("WeaponUpgradesNumberView", &LevelLostMenu::WeaponUpgradesNumberView);
}

namespace {
constexpr float SLOW_MOTION_SCALE = 0.2f;
constexpr float SLOW_MOTION_ANIMATION_TIME = 0.25f;
constexpr float NORMAL_ANIMATION_TIME = 2;
constexpr float OPENING_SCALE = 2.1f;

// Hands the tween back, so that easing fits inside an Append or Join call.
Engine::TweenPtr Eased(Engine::TweenPtr tween, Engine::Ease ease) {
    tween->SetEase(ease);
    return tween;
}

void SetTimeScale(float animationTime, float scale) {
    auto* controller = KorVane::Helpers::GameTimeScaleController::Instance();
    // The controller keeps the animation time as a field, so it is set before the scale change
    // that is to use it.
    controller->AnimationTime = animationTime;
    controller->SetTimeScale(scale);
}

void SetButtonActive(const Engine::Ref<Engine::Button>& button, bool active) {
    if (Engine::Button* b = button.Get()) b->Owner().SetActive(active);
}

void SetButtonInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

}  // namespace

LevelLostMenu* LevelLostMenu::Open() {
    GameplayManager* director = GameScreens::Director();
    Engine::SceneObject* canvas = director ? director->GameplayCanvas.Get() : nullptr;
    return MenuOf::Open(canvas ? &canvas->Node() : nullptr);
}

void LevelLostMenu::OnCreate() {
    BasicMenuBase::OnCreate();
    // The handlers capture a bare this, so their subscriptions are kept in members and released in
    // OnDestroy.
    if (Engine::Button* b = RetryButton.Get()) retry_ = b->OnClick.SubscribeScoped([this] { RestartLevel(); });
    if (Engine::Button* b = HealAndContinueButton.Get()) {
        heal_ = b->OnClick.SubscribeScoped([this] { HealAndContinue(); });
        priceTag_ = b->Owner().GetComponentInChildren<KorVane::Wallet::PriceTagView>(true);
    }
    if (Engine::Button* b = HealByWatchingAdButton.Get())
        healAd_ = b->OnClick.SubscribeScoped([this] { HealWithAd(); });
    SetButtonInteractable(RetryButton, false);
    // Has to follow the price tag lookup above, since it also switches the tag.
    SetCurrencyButtonInteractable(false);
    SetButtonInteractable(HealByWatchingAdButton, false);

    const Player* player = GameScreens::FindPlayer();
    const int revives = player ? player->Revives : 0;
    // With a limit of 1, a player with 0 revives gets an offer and one with 1 gets the note
    // instead. A missing player counts as 0.
    if (revives < MAX_NUMBER_OF_REVIVES_PER_LEVEL) {
        KorVane::Ads::AdsManager* ads = KorVane::Ads::AdsManager::Find();
        ads_ = ads;
        // Without an ads manager in the scene the currency revive is the offer.
        if (!GameScreens::AdsCanBeOffered(ads)) {
            SetButtonActive(HealByWatchingAdButton, false);
        } else if (ads->IsRewardedAdLoaded()) {
            // The ad replaces the currency button, and its events are followed only in this case.
            adIsTheOffer_ = true;
            SetButtonActive(HealAndContinueButton, false);
            adClosed_ = ads->OnRewardedAdClosedEvent.SubscribeScoped([this] { AdClosedEvent(); });
            adFailed_ = ads->OnRewardedAdFailedToLoadEvent.SubscribeScoped([this] { AdClosedEvent(); });
            adGranted_ =
                ads->OnRewardedAdRewardGrantedEvent.SubscribeScoped([this](Engine::AdReward) { AdGrantedEvent(); });
        } else {
            // No ad is ready, so one is requested, but this screen stays with the currency revive
            // and does not listen for the ad.
            ads->LoadRewardedAd(true);
            SetButtonActive(HealByWatchingAdButton, false);
        }
        if (Engine::SceneObject* note = NoMoreHealingsRemaining.Get()) note->SetActive(false);
    } else {
        if (Engine::SceneObject* note = NoMoreHealingsRemaining.Get()) note->SetActive(true);
        SetButtonActive(HealAndContinueButton, false);
        SetButtonActive(HealByWatchingAdButton, false);
    }
    upgradePoints_ = GameScreens::TotalAvailableWeaponUpgradePoints();
    if (Engine::Button* b = ArmoryButton.Get()) armory_ = b->OnClick.SubscribeScoped([this] { OpenArmoryMenu(); });
    SetButtonInteractable(ArmoryButton, false);
}

void LevelLostMenu::OnStart() {
    // The badge is given a getter instead of a value, so a later call returns the points as
    // updated after a visit to the armory.
    if (KorVane::UI::NumberView* badge = WeaponUpgradesNumberView.Get())
        badge->Initialize([this] { return upgradePoints_; });
}

void LevelLostMenu::OnDestroy() {
    // The ads manager may outlive this menu, so its events are let go before the base class tears
    // down.
    adClosed_.Reset();
    adFailed_.Reset();
    adGranted_.Reset();
    retry_.Reset();
    heal_.Reset();
    healAd_.Reset();
    armory_.Reset();
    BasicMenuBase::OnDestroy();
}

int LevelLostMenu::RevivePrice() const {
    const KorVane::Wallet::PriceTagView* tag = priceTag_.Get();
    return tag ? tag->PriceAmount() : 0;
}

// Only decides whether the button is enabled; the withdrawal in HealAndContinue has the final say.
// An amount equal to the price is enough.
bool LevelLostMenu::WalletCoversPrice() const {
    auto* wallets = KorVane::Wallet::WalletsManager::Instance();
    const KorVane::Wallet::Wallet* wallet = wallets ? wallets->GetWallet(0) : nullptr;
    return wallet && wallet->ActualAmount() >= RevivePrice();
}

void LevelLostMenu::SetCurrencyButtonInteractable(bool interactable) const {
    SetButtonInteractable(HealAndContinueButton, interactable);
    if (KorVane::Wallet::PriceTagView* tag = priceTag_.Get()) tag->SetInteractable(interactable);
}

void LevelLostMenu::AnimateWindowOpening() {
    SetTimeScale(SLOW_MOTION_ANIMATION_TIME, SLOW_MOTION_SCALE);
    Engine::CanvasGroup* window = Window.Get();
    if (!window) {
        Engine::Log::Error("menu '" + Owner().Name() + "' has no window to animate");
        // No sequence will run to call Visible, so it is called here; otherwise the buttons would
        // stay disabled.
        Visible();
        return;
    }
    if (Engine::Image* blocker = InputBlocker.Get()) blocker->Owner().SetActive(true);
    KillWindowTweens();
    // The window's own alpha is the target of the fade, so it is read before it is set to zero.
    const float alpha = window->Alpha;
    window->Alpha = 0;
    Engine::SceneNode& node = window->Node();
    node.SetLocalScale({OPENING_SCALE, OPENING_SCALE, OPENING_SCALE});
    // The sequence may reach its callback after the menu is destroyed, so it holds a weak
    // reference.
    const Engine::Ref<LevelLostMenu> self(this);
    sequence_ = Engine::Tweens::NewSequence();
    // The weapon buttons hide first, then fade and scale run side by side, then Visible is called.
    // With three buttons the window starts to appear at 0.45 in the sequence and is complete at
    // 1.7.
    GameScreens::AppendHideWeaponButtons(*sequence_);
    sequence_->Append(
        Eased(Engine::UiTweens::Fade(*window, alpha, LEVEL_LOST_MENU_DURATION_FADE_IN), Engine::Ease::OutCirc));
    sequence_->Join(Eased(Engine::Tweens::Scale(node, 1.0f, LEVEL_LOST_MENU_DURATION_FADE_IN), Engine::Ease::OutCirc));
    sequence_->AppendCallback([self] {
        if (self) self->Visible();
    });
    Timed(*sequence_);
    FadeInBackdrop(Engine::Ease::Linear);
}

// Enables the ad button, or the currency button if the wallet covers the price. Once the revive
// limit is reached both are inactive, and this does not bring them back.
void LevelLostMenu::Visible() {
    BasicMenuBase::Visible();
    SetButtonInteractable(RetryButton, true);
    if (adIsTheOffer_)
        SetButtonInteractable(HealByWatchingAdButton, true);
    else if (WalletCoversPrice())
        SetCurrencyButtonInteractable(true);
    SetButtonInteractable(ArmoryButton, true);
}

void LevelLostMenu::AnimateWindowClosing() {
    // After a visit to the armory the level's weapons are destroyed and built again, so that play
    // goes on with the current selection.
    if (weaponsMayHaveChanged_) {
        if (GameplayManager* director = GameScreens::Director()) {
            director->ResetAndDestroyInGameWeapons(true);
            director->InitializeInGameWeapons();
        }
    }
    SetButtonInteractable(RetryButton, false);
    SetCurrencyButtonInteractable(false);
    SetButtonInteractable(HealByWatchingAdButton, false);
    SetButtonInteractable(ArmoryButton, false);
    // There is no closing animation, so the menu counts as hidden at once.
    Hidden();
}

bool LevelLostMenu::OnBackPressed() { return true; }

void LevelLostMenu::RestartLevel() {
    // The level number is read before Close, and nothing after Close touches this menu's members.
    const int level = GameScreens::DirectorLevel();
    Close();
    GameScreens::StartLevel(level);
}

void LevelLostMenu::HealWithAd() {
    // Hidden before the ad is requested, so a second tap cannot ask for another one.
    SetButtonActive(HealByWatchingAdButton, false);
    KorVane::Ads::AdsManager* ads = ads_.Get();
    // An ad that expired since the screen opened: the currency revive takes its place.
    if (!ads || !ads->ShowRewardedAd(HEAL_TRIGGER)) OfferCurrencyRevive();
}

void LevelLostMenu::OfferCurrencyRevive() {
    adIsTheOffer_ = false;
    SetButtonActive(HealAndContinueButton, true);
    // The wallet is checked here because Visible skips that check while the ad is on offer.
    SetCurrencyButtonInteractable(WalletCoversPrice());
}

void LevelLostMenu::AdClosedEvent() {
    // A close event that follows the reward must not bring the offer back. If the close comes
    // first, the currency button appears, and the reward that follows still revives.
    if (revived_) return;
    OfferCurrencyRevive();
}

void LevelLostMenu::AdGrantedEvent() {
    KorVane::Ads::AdsManager* ads = ads_.Get();
    // The trigger tells what the ad was shown for, so a reward meant for something else is not
    // spent on a revive.
    if (ads && ads->Trigger() == HEAL_TRIGGER) {
        ads->ResetTrigger();
        InternalHealAndContinue();
    } else {
        AdClosedEvent();
    }
}

void LevelLostMenu::HealAndContinue() {
    auto* wallets = KorVane::Wallet::WalletsManager::Instance();
    // Payment comes first: a refused withdrawal leaves the screen and the player as they were.
    if (!wallets || !wallets->WithdrawAmount(0, RevivePrice())) return;
    InternalHealAndContinue();
}

void LevelLostMenu::InternalHealAndContinue() {
    if (revived_) return;
    revived_ = true;
    Player* player = GameScreens::FindPlayer();
    if (player) {
        if (KorVane::Combat::Health::Health* health = player->Health.Get())
            health->Revive(1.0f, REVIVE_INVULNERABILITY_DURATION);
        // The count is kept on the player, so the next game-over screen for the same player finds
        // the limit reached.
        ++player->Revives;
    }
    SetTimeScale(NORMAL_ANIMATION_TIME, 1);
    GameScreens::ShowWeaponButtons();
    GameplayManager* director = GameScreens::Director();
    if (director) director->SetGameOver(false);
    Close();
    // Completion is checked last, with the game-over flag cleared and this menu told to close, so
    // whatever the check starts meets a level in play.
    if (director)
        if (LevelGeneration::Cell* cell = director->CurrentCell()) cell->CheckCellCompleted();
}

void LevelLostMenu::OpenArmoryMenu() {
    // The armory may close after this menu is gone, and the weak reference then makes its callback
    // do nothing.
    const Engine::Ref<LevelLostMenu> self(this);
    GameScreens::OpenArmory([self] {
        if (LevelLostMenu* menu = self.Get()) menu->UpdateWeaponsAndTotalAvailableWeaponUpgradePoints();
    });
}

void LevelLostMenu::UpdateWeaponsAndTotalAvailableWeaponUpgradePoints() {
    // Set whether or not the armory changed anything; the cost is one rebuild of the weapons when
    // this menu closes.
    weaponsMayHaveChanged_ = true;
    upgradePoints_ = GameScreens::TotalAvailableWeaponUpgradePoints();
}

}  // namespace Brakmor

#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextField.h"
#include "framework/Gameplay/LevelData.h"
#include "framework/Gameplay/LevelStarsView.h"
#include "framework/Menus/BasicMenu.h"
#include "framework/UI/NumberView.h"
#include "game/Gameplay/UI/GameplayStatsView.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine
namespace KorVane::Ads {
class AdsManager;
}

namespace Brakmor {

// The end of a won level: five seconds of slow motion, then the level, the score, the kills
// and the stars; stores the better of the old and new result and leads on to the next level,
// through an interstitial every few wins.
class LevelWonMenu : public KorVane::Menus::BasicMenu<LevelWonMenu> {
    BRAKMOR_REFLECTED(LevelWonMenu, KorVane::Menus::BasicMenuBase)

public:
    static constexpr float SLOW_MOTION_TIME = 5.0f;
    static constexpr int WINS_PER_INTERSTITIAL = 3;
    static constexpr const char* NEXT_LEVEL_TRIGGER = "StartNextLevelAction";
    static constexpr float REWARD_VIEW_DELAY = 5.9f;
    static constexpr float STARS_ANIMATION_DELAY = 0.9f;

    Engine::Ref<Engine::CanvasGroup> BackgroundAnimation;
    Engine::Ref<Engine::TextField> LevelNumberText;
    Engine::Ref<Engine::TextField> HighscoreText;
    Engine::Ref<Engine::Button> ContinueButton;
    Engine::Ref<Engine::Button> ContinueWithAdButton;
    Engine::Ref<GameplayStatsView> Statistics;
    Engine::Ref<Engine::SceneObject> LevelStarsParent;
    Engine::Ref<KorVane::Gameplay::LevelStarsView> LevelStarsView;
    Engine::Ref<Engine::SceneObject> ImprovedHighscoreText;
    Engine::Ref<Engine::Button> ArmoryButton;
    Engine::Ref<Engine::Button> PlayAgainButton;
    Engine::Ref<KorVane::UI::NumberView> WeaponUpgradesNumberView;

    // Under the director's gameplay canvas; the score is read by the screen itself.
    static LevelWonMenu* Open(int highscore = 0);

    void NextLevel();
    void NextLevelWithAd();
    void RestartLevel();
    void OpenArmoryMenu();
    // Halfway through the opening: the score, kills and stars are shown and the result stored.
    void BeginShowMenu();

    bool OnBackPressed() override;
    void AnimateWindowOpening() override;
    void Visible() override;
    void AnimateWindowClosing() override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    bool OffersAd() const { return visibleContinue_.Get() == ContinueWithAdButton.Get() && ContinueWithAdButton; }
    bool ShowsImprovedResult() const { return improved_; }

private:
    void AdClosedEvent();
    void StartNextLevel();
    void PopImprovedText();
    void LevelRewardView_OnWeaponUpgradeRewarded();

    Engine::Ref<KorVane::Ads::AdsManager> ads_;
    Engine::Ref<Engine::Button> visibleContinue_;
    std::optional<KorVane::Gameplay::LevelData> previous_;
    int level_ = 1;
    int upgradePoints_ = 0;
    bool improved_ = false;
    bool leaving_ = false;
    Engine::Subscription next_, nextAd_, again_, armory_, adClosed_, starsDone_, rewarded_;
};

}  // namespace Brakmor

#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "framework/Achievements/UnlockedAchievement.h"

namespace Engine {
class CanvasGroup;
class Image;
class TextField;
}  // namespace Engine

namespace KorVane::Helpers {
class GameTimeScaleController;
}
namespace KorVane::Input {
class InputManager;
}

namespace KorVane::Achievements {

class AchievementStateView;

// The popup of a reached tier: slides up into place, holds, pays the reward and slides out,
// then destroys itself. When it pauses the game it switches input off and the time scale to
// 0 for its stay, and gives both back however it ends.
class UnlockedAchievementView : public Engine::Component {
    BRAKMOR_REFLECTED(UnlockedAchievementView, Engine::Component)

public:
    static constexpr float UNLOCKED_ACHIEVEMENT_DURATION_FADE_IN = 0.25f;
    static constexpr float UNLOCKED_ACHIEVEMENT_DURATION_HOLD = 1.65f;
    static constexpr float UNLOCKED_ACHIEVEMENT_DURATION_FADE_OUT = 0.25f;
    static constexpr float STATE_ANIMATION_DELAY = 0.25f;

    Engine::Ref<Engine::TextField> Title;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::TextField> Description;
    // The reward amount (optional).
    Engine::Ref<Engine::TextField> RewardText;

    Engine::Event<UnlockedAchievementView&> OnDestroyEvent;

    UnlockedAchievementView& Initialize(std::shared_ptr<UnlockedAchievement> record, bool pauseGameplay);
    void DepositTotalReward();

    const UnlockedAchievement* Record() const { return unlockedAchievement_.get(); }
    bool HoldsGameplay() const { return holdsGameplay_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlayAnimation(bool pauseGameplay);
    void ReleaseGameplay();

    std::shared_ptr<UnlockedAchievement> unlockedAchievement_;
    Engine::SequencePtr sequence_;
    Engine::Ref<AchievementStateView> achievementState_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Ref<Input::InputManager> heldInput_;
    Engine::Ref<Helpers::GameTimeScaleController> heldTimeScale_;
    bool holdsGameplay_ = false;
    float timeScaleBefore_ = 1;
};

}  // namespace KorVane::Achievements

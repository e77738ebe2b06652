/*
 * Holds the scene references, shown level and animation handles of one button in the level grid.
 * SetLevel comes in two forms: one is given the current level and the other leaves it out. The
 * tweens, the reward sequence and the click subscription are private members, so code outside
 * reads only the level number, the locked state and the layout rectangle.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Gameplay/LevelStarsView.h"

namespace KorVane::Gameplay {

class LevelData;

// One button of the level grid: locked, current (highlighted) or done (with its stars), and
// the shaking icon of a special reward.
class LevelView : public Engine::Component {
    BRAKMOR_REFLECTED(LevelView, Engine::Component)

public:
    // Channels run from 0 to 1: 209 / 255 is about 0.82 and 84 / 255 about 0.33, a muted red
    // against the even grey of the other levels.
    static constexpr Engine::Color CURRENT_LEVEL_COLOR{209 / 255.0f, 84 / 255.0f, 84 / 255.0f, 1};
    static constexpr Engine::Color OTHER_LEVEL_COLOR{0.55f, 0.55f, 0.55f, 1};
    static constexpr bool USE_UNSCALED_TIME_FOR_ANIMATIONS = true;

    Engine::Ref<Engine::Image> ButtonImage;
    Engine::Ref<Engine::TextField> LevelNumber;
    Engine::Ref<Engine::SceneObject> LockedIcon;
    Engine::Ref<Engine::SceneObject> Highlight;
    Engine::Ref<LevelStarsView> ThreeStarsView;
    bool AnimateHighlight = true;
    Engine::Ref<Engine::Image> RewardImage;

    void OnCreate() override;
    void OnDestroy() override;

    void SetLevel(int levelNum, int currentLevel);
    // The current level is the game manager's.
    void SetLevel(int levelNum);
    void SetReward(const Engine::AssetRef<Engine::Sprite>& icon);

    int Level() const { return levelNum_; }
    bool Locked() const { return locked_; }
    Engine::LayoutRect* GetLayoutRect() const { return layoutRect_.Get(); }

private:
    void StopHighlight();
    void StopReward();

    int levelNum_ = 0;
    // A new view counts as locked, with level number 0, which LevelsData treats as no level.
    bool locked_ = true;
    const LevelData* levelData_ = nullptr;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::LayoutRect> layoutRect_;
    Engine::SequencePtr rewardSequence_;
    Engine::TweenPtr highlightSpin_;
    Engine::TweenPtr highlightPulse_;
    Engine::Subscription click_;
};

}  // namespace KorVane::Gameplay

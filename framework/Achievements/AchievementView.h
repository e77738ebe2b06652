#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Image;
class SceneObject;
class TextField;
}  // namespace Engine
namespace KorVane::Helpers::UI {
class AutoHideNotifier;
}

namespace KorVane::Achievements {

class Achievement;
class AchievementGauge;
class AchievementStateView;

// One entry of the achievements list: title, icon, next description, progress bar, stars,
// the next reward (or Complete at gold) and the new-tier badge, which counts as seen once it
// has been fully on screen for its screen time.
class AchievementView : public Engine::Component {
    BRAKMOR_REFLECTED(AchievementView, Engine::Component)

public:
    Engine::Ref<Engine::TextField> Title;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::TextField> Description;
    Engine::Ref<Engine::SceneObject> Complete;
    // The next reward's amount (optional).
    Engine::Ref<Engine::TextField> RewardText;

    // Binds the entry to the manager's achievement at that list index.
    void Initialize(int achievementIndex);
    void UpdateView();
    void OnAchievementBadgeHide();

    int AchievementIndex() const { return achievementIndex_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Achievement* Bound() const;

    int achievementIndex_ = -1;
    Engine::Ref<AchievementGauge> gauge_;
    Engine::Ref<AchievementStateView> achievementStateView_;
    Engine::Ref<Helpers::UI::AutoHideNotifier> achievementBadge_;
    Engine::Event<>::Id badgeHideId_ = 0;
};

}  // namespace KorVane::Achievements

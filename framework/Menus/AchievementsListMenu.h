#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "framework/Menus/BasicMenu.h"
#include "framework/Menus/IAchievementsList.h"

namespace Engine {
class LayoutRect;
class SceneObject;
}  // namespace Engine

namespace KorVane::Menus {

// One view per achievement stacked below the header in Content; the views refresh each time
// the screen shows.
class AchievementsListMenu : public BasicMenu<AchievementsListMenu> {
    BRAKMOR_REFLECTED(AchievementsListMenu, BasicMenuBase)

public:
    static constexpr float SPACE_BETWEEN_ACHIEVEMENT_VIEWS = 10;

    Engine::TemplateRef AchievementViewTemplate;
    Engine::Ref<Engine::LayoutRect> Content;
    Engine::Ref<Engine::LayoutRect> Header;

    // The achievements to list; none until the achievements manager registers (it sets none
    // again when it goes).
    static void SetAchievements(IAchievementsList* achievements) { achievements_ = achievements; }
    static IAchievementsList* Achievements() { return achievements_; }

    void Show() override;
    void UpdateView();
    int ViewCount() const { return static_cast<int>(views_.size()); }

    void OnStart() override;

private:
    void BuildViews();

    std::vector<Engine::Ref<Engine::SceneObject>> views_;
    static inline IAchievementsList* achievements_ = nullptr;
};

}  // namespace KorVane::Menus

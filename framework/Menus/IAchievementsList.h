#pragma once

namespace Engine {
class SceneObject;
}

namespace KorVane::Menus {

// What the achievements list screen needs of the achievements: how many there are, and
// filling and refreshing a view made from the list's view template. The achievements
// manager provides it (AchievementsListMenu::SetAchievements).
class IAchievementsList {
public:
    virtual ~IAchievementsList() = default;
    virtual int AchievementCount() const = 0;
    virtual void InitializeView(Engine::SceneObject& view, int achievementIndex) = 0;
    virtual void UpdateView(Engine::SceneObject& view) = 0;
};

}  // namespace KorVane::Menus

/*
 * Wires a button to the achievements list and a number view to the manager's count of unvisited
 * entries. The button and the number view are looked up in OnCreate, and either may be absent.
 */
#include "framework/Achievements/ShowAchievementsListButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/Achievements/AchievementsManager.h"
#include "framework/Menus/AchievementsListMenu.h"
#include "framework/UI/NumberView.h"

namespace KorVane::Achievements {

BRAKMOR_REFLECT(ShowAchievementsListButton) {}

void ShowAchievementsListButton::OnCreate() {
    button_ = Owner().GetComponent<Engine::Button>();
    if (Engine::Button* button = button_.Get())
        clickId_ = button->OnClick.Subscribe([this] { ShowAchievementsList(); });
    numberView_ = Owner().GetComponentInChildren<UI::NumberView>(true);
}

void ShowAchievementsListButton::OnStart() {
    if (UI::NumberView* view = numberView_.Get()) {
        // The view gets a function instead of a number. It looks the manager up on each call and
        // captures nothing, so it cannot hold a destroyed manager; without one it returns 0.
        view->Initialize([] {
            const AchievementsManager* manager = AchievementsManager::Instance();
            return manager ? manager->GetNumberOfUnvisitedAchievements() : 0;
        });
    }
}

void ShowAchievementsListButton::OnDestroy() {
    if (Engine::Button* button = button_.Get()) button->OnClick.Unsubscribe(clickId_);
}

void ShowAchievementsListButton::ShowAchievementsList() { Menus::AchievementsListMenu::Open(nullptr); }

}  // namespace KorVane::Achievements

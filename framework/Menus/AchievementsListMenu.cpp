/*
 * Fills a scrollable-style column with one view per achievement when the menu starts, then has the
 * registered list refresh those same views each time the screen shows. The list is a static
 * pointer shared by the whole class and is read afresh on each use. It has to be set before
 * OnStart, because views are built only there.
 */
#include "framework/Menus/AchievementsListMenu.h"

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(AchievementsListMenu) {
    type.Field("AchievementViewTemplate", &AchievementsListMenu::AchievementViewTemplate)
        .Field("Content", &AchievementsListMenu::Content)
        .Field("Header", &AchievementsListMenu::Header);
}

void AchievementsListMenu::OnStart() { BuildViews(); }

void AchievementsListMenu::BuildViews() {
    Engine::LayoutRect* content = Content.Get();
    IAchievementsList* achievements = achievements_;
    if (!achievements) return;  // nothing registered: an empty list
    if (!content || !AchievementViewTemplate.target) {
        Engine::Log::Error("the achievements list has no content or no view template");
        return;
    }
    // y is the distance already used from the top, negated when placed. A 100 high header and two
    // 80 high views give positions -100 and -190 and a Content height of 280, the last gap
    // included.
    float y = Header ? Header->Size().y : 0;
    const int count = achievements->AchievementCount();
    views_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* view = Engine::Templates::Instantiate(*AchievementViewTemplate.target, &content->Node());
        if (!view) continue;
        achievements->InitializeView(*view, i);
        views_.emplace_back(view);
        auto* rect = view->GetComponent<Engine::LayoutRect>();
        // A view without a LayoutRect is still filled and refreshed, but takes up no room in the
        // stack.
        if (!rect) continue;
        rect->SetAnchoredPosition({0, -y});
        y += rect->Size().y + SPACE_BETWEEN_ACHIEVEMENT_VIEWS;
    }
    content->SetSizeWithCurrentAnchors(Engine::LayoutRect::Axis::Vertical, y);
}

void AchievementsListMenu::Show() {
    BasicMenuBase::Show();
    UpdateView();
}

void AchievementsListMenu::UpdateView() {
    IAchievementsList* achievements = achievements_;
    if (!achievements) return;
    for (const Engine::Ref<Engine::SceneObject>& view : views_)
        if (Engine::SceneObject* v = view.Get()) achievements->UpdateView(*v);
}

}  // namespace KorVane::Menus

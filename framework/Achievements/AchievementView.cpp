/*
 * Fills one list entry from an achievement owned by the manager. The entry keeps only a list index
 * and looks the achievement up through Bound whenever it needs it, so Initialize must come before
 * UpdateView has anything to show. Data flows back in one case: when the badge reports that it has
 * hidden, the achievement's flag is cleared and the manager's count of unvisited entries goes
 * down.
 */
#include "framework/Achievements/AchievementView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Achievements/AchievementGauge.h"
#include "framework/Achievements/AchievementStateView.h"
#include "framework/Achievements/AchievementsManager.h"
#include "framework/UI/AutoHideNotifier.h"

namespace KorVane::Achievements {

BRAKMOR_REFLECT(AchievementView) {
    type.Field("Title", &AchievementView::Title)
        .Field("Icon", &AchievementView::Icon)
        .Field("Description", &AchievementView::Description)
        .Field("Complete", &AchievementView::Complete)
        .Field("RewardText", &AchievementView::RewardText);
}

void AchievementView::OnCreate() {
    gauge_ = Owner().GetComponentInChildren<AchievementGauge>(true);
    achievementStateView_ = Owner().GetComponentInChildren<AchievementStateView>(true);
    achievementBadge_ = Owner().GetComponentInChildren<Helpers::UI::AutoHideNotifier>(true);
    // The handler captures this, so the id is kept for OnDestroy to unsubscribe with; otherwise
    // the badge could call a destroyed entry.
    if (Helpers::UI::AutoHideNotifier* badge = achievementBadge_.Get())
        badgeHideId_ = badge->OnAutoHideEvent.Subscribe([this] { OnAchievementBadgeHide(); });
}

void AchievementView::OnDestroy() {
    if (Helpers::UI::AutoHideNotifier* badge = achievementBadge_.Get())
        badge->OnAutoHideEvent.Unsubscribe(badgeHideId_);
}

// No pointer is stored, as one into the manager's vector would dangle if the vector grew. Before
// Initialize the index is -1, for which Find returns null.
Achievement* AchievementView::Bound() const {
    AchievementsManager* manager = AchievementsManager::Instance();
    return manager ? manager->Find(achievementIndex_) : nullptr;
}

void AchievementView::Initialize(int achievementIndex) {
    achievementIndex_ = achievementIndex;
    UpdateView();
}

void AchievementView::UpdateView() {
    const Achievement* a = Bound();
    if (!a) return;
    if (Title) Title->Text = a->AchievementDefinition ? a->AchievementDefinition->Name : std::string();
    if (Icon) Icon->SetSprite(a->GetIconByState(a->State));
    if (Description) Description->Text = a->GetNextDescription();
    if (AchievementGauge* gauge = gauge_.Get()) gauge->UpdateView(*a);
    // Gold has no next tier, so the reward text gives way to Complete.
    const bool gold = a->State == AchievementState::gold;
    if (RewardText) {
        RewardText->Owner().SetActive(!gold);
        RewardText->Text = std::to_string(a->GetNextReward());
        if (a->AchievementDefinition && a->AchievementDefinition->RewardCurrency)
            RewardText->SetColor(a->AchievementDefinition->RewardCurrency->Color);
    }
    if (Complete) Complete->SetActive(gold);
    if (AchievementStateView* state = achievementStateView_.Get()) state->SetState(*a);
    // The badge follows the achievement's flag, so a refresh after OnAchievementBadgeHide switches
    // it off.
    if (Helpers::UI::AutoHideNotifier* badge = achievementBadge_.Get()) badge->Owner().SetActive(a->BadgeVisible);
}

void AchievementView::OnAchievementBadgeHide() {
    Achievement* a = Bound();
    // Counted once: a badge shown again by a refresh before the list reads it cannot lower twice.
    if (!a || !a->BadgeVisible) return;
    // Flag and count change together, which keeps the count equal to what
    // CalculateNumberOfUnvisitedAchievements would find.
    a->BadgeVisible = false;
    if (AchievementsManager* manager = AchievementsManager::Instance())
        manager->DecreaseNumberOfUnvisitedAchievements();
}

}  // namespace KorVane::Achievements

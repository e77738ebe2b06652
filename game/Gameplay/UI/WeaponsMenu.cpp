/*
 * Lets the player browse weapons for one slot at a time and keeps the view in step with the
 * player's records. A click on a slot or an arrow sets slot_, weapon_ and unlocked_, and
 * UpdateView then rebuilds the preview, name, attribute rows and gauges from those three. Changes
 * made inside a row come back through callbacks that refresh the existing rows, gauges and badges
 * without a rebuild. The records are looked up again in each method, and a null result leaves the
 * view empty or unchanged. OnCreate has to run before Show, because it connects the buttons and
 * sizes slotPoints_, which the badges read.
 */
#include "game/Gameplay/UI/WeaponsMenu.h"

#include <algorithm>
#include <string>

#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/Combat/Weapons/WeaponSelectButtonExtensions.h"
#include "game/Gameplay/UI/IPlayerRecords.h"
#include "game/Gameplay/UI/MainMenu.h"

namespace Brakmor {

BRAKMOR_REFLECT(WeaponsMenu) {
    type.Field("ScoreWalletView", &WeaponsMenu::ScoreWalletView)
        .Field("WeaponSelectView", &WeaponsMenu::WeaponSelectView)
        .Field("WeaponButtons", &WeaponsMenu::WeaponButtons)
        .Field("WeaponUpgradeNumberViews", &WeaponsMenu::WeaponUpgradeNumberViews)
        .Field("PrevWeaponButton", &WeaponsMenu::PrevWeaponButton)
        .Field("NextWeaponButton", &WeaponsMenu::NextWeaponButton)
        .Field("WeaponNameText", &WeaponsMenu::WeaponNameText)
        .Field("WeaponUnlocksAtLevelText", &WeaponsMenu::WeaponUnlocksAtLevelText)
        .Field("WeaponAttributesContent", &WeaponsMenu::WeaponAttributesContent)
        .Field("WeaponAttributeViewTemplate", &WeaponsMenu::WeaponAttributeViewTemplate)
        .Field("AvailableUpgradePointsGauge", &WeaponsMenu::AvailableUpgradePointsGauge)
        .Field("TotalAvailableUpgradePointsGauge", &WeaponsMenu::TotalAvailableUpgradePointsGauge)
        .Field("Weapon3DRenderer", &WeaponsMenu::Weapon3DRenderer)
        .Field("Weapon3DView", &WeaponsMenu::Weapon3DView)
        .Field("WeaponLockedView", &WeaponsMenu::WeaponLockedView)
        .Field("Weapon3DModelHolder", &WeaponsMenu::Weapon3DModelHolder);
}

namespace {
// Close to zero but not zero, so the scaled node keeps an invertible transform while it is closed.
constexpr float CLOSED_SCALE = 0.001f;
// Added to the wallet's own height for its hidden position: a wallet 80 high is hidden at y = 90.
constexpr float WALLET_MARGIN = 10;

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// Goes from the last child to the first, so the indices still to be visited stay valid whether or
// not Destroy takes a child out of the list at once.
void DestroyChildren(Engine::SceneNode& parent) {
    for (int i = parent.ChildCount() - 1; i >= 0; --i) Engine::Destroy(parent.Child(i)->Owner());
}
}  // namespace

void WeaponsMenu::OnCreate() {
    BasicMenuBase::OnCreate();
    // The index doubles as the slot number, so a missing button is skipped without shifting the
    // slots of the buttons after it.
    for (size_t i = 0; i < WeaponButtons.size(); ++i) {
        KorVane::Combat::Weapons::WeaponSelectButton* slot = WeaponButtons[i].Get();
        // Every click shows its slot, also on the button already selected.
        if (auto* b = slot ? slot->Owner().GetComponent<Engine::Button>() : nullptr)
            clicks_.push_back(
                b->OnClick.SubscribeScoped([this, i] { WeaponSelectButtonClicked(static_cast<int>(i)); }));
    }
    if (Engine::Button* b = PrevWeaponButton.Get())
        clicks_.push_back(b->OnClick.SubscribeScoped([this] { PrevWeapon(); }));
    if (Engine::Button* b = NextWeaponButton.Get())
        clicks_.push_back(b->OnClick.SubscribeScoped([this] { NextWeapon(); }));
    // One entry per badge, not per button: badge i shows the points of slot i, and
    // UpdateSlotBadges takes its loop count from this size.
    slotPoints_.assign(WeaponUpgradeNumberViews.size(), 0);
}

void WeaponsMenu::OnDestroy() {
    // The handlers capture this, so their subscriptions go first, before the rest of the teardown.
    clicks_.clear();
    BasicMenuBase::OnDestroy();
    if (Engine::CanvasGroup* area = WeaponSelectView.Get()) {
        Engine::Tweens::Kill(area);
        Engine::Tweens::Kill(&area->Node());
    }
    // The wallet's tween holds a raw pointer to it inside its lambdas. Kill finds that tween
    // because the wallet was set as its target.
    if (Engine::LayoutRect* wallet = ScoreWalletView.Get()) Engine::Tweens::Kill(wallet);
}

void WeaponsMenu::Show() {
    BasicMenuBase::Show();
    // A badge gets a function instead of a number, so later changes to slotPoints_ reach it
    // without another Initialize. The bounds check covers a badge list that has grown since
    // OnCreate.
    for (size_t i = 0; i < WeaponUpgradeNumberViews.size(); ++i)
        if (KorVane::UI::NumberView* badge = WeaponUpgradeNumberViews[i].Get())
            badge->Initialize([this, i] { return i < slotPoints_.size() ? slotPoints_[i] : 0; });
    UpdateSlotButtons();
    // Opening starts at slot 0 whatever slot was picked before, and this call also draws the view
    // and fills slotPoints_.
    WeaponSelectButtonClicked(0);
}

void WeaponsMenu::WeaponSelectButtonClicked(int slot) {
    slot_ = slot;
    const IPlayerRecords* records = IPlayerRecords::Current();
    weapon_ = records ? records->GetSelectedWeaponIndex(slot) : 0;
    // No query is made here: this menu puts a weapon into a slot only after finding it unlocked.
    // Without records the view falls back to index 0, which UpdateView then treats as unknown.
    unlocked_ = true;
    UpdateView();
}

// Steps from the shown weapon, which may be a locked one outside the slot, and wraps at the start:
// with 5 weapons, index 0 leads to 4.
void WeaponsMenu::PrevWeapon() {
    const IPlayerRecords* records = IPlayerRecords::Current();
    const int count = records ? records->WeaponsCount() : 0;
    if (count <= 0) return;
    ChangeWeapon(weapon_ - 1 < 0 ? count - 1 : weapon_ - 1);
}

// Wraps at the end: with 5 weapons, index 4 leads to 0. A count of zero is turned away first,
// since there would be no valid index to land on.
void WeaponsMenu::NextWeapon() {
    const IPlayerRecords* records = IPlayerRecords::Current();
    const int count = records ? records->WeaponsCount() : 0;
    if (count <= 0) return;
    ChangeWeapon(weapon_ + 1 >= count ? 0 : weapon_ + 1);
}

void WeaponsMenu::ChangeWeapon(int index) {
    IPlayerRecords* records = IPlayerRecords::Current();
    if (!records) return;
    // Moves even when the weapon is locked, so that the next arrow press goes on from it and the
    // player can walk past locked weapons.
    weapon_ = index;
    unlocked_ = records->IsWeaponUnlocked(index);
    // A locked weapon is only shown; the slot keeps its weapon.
    if (unlocked_) {
        // Has to come before UpdateView, which asks for the 3D preview by slot and not by weapon
        // index.
        records->SelectWeapon(slot_, index);
        UpdateSlotButtons();
    }
    UpdateView();
}

void WeaponsMenu::UpdateSlotButtons() {
    if (IPlayerRecords* records = IPlayerRecords::Current()) records->InitializeWeaponSelectButtons(WeaponButtons);
}

// Destroys whatever lies under the content, including children that are not in rows_, then empties
// rows_ so that refreshes and RowCount no longer see the old rows.
void WeaponsMenu::ClearRows() {
    if (Engine::LayoutRect* content = WeaponAttributesContent.Get()) DestroyChildren(content->Node());
    rows_.clear();
}

// Rebuilds the view from slot_, weapon_ and unlocked_, so callers set all three first. It must not
// be called from a row's callback, as it destroys the row that is calling.
void WeaponsMenu::UpdateView() {
    IPlayerRecords* records = IPlayerRecords::Current();
    // False without records or for an index outside the list (with 5 weapons, 0 to 4 are valid).
    // The name is then blank, and no rows or preview are made.
    const bool known = records && weapon_ >= 0 && weapon_ < records->WeaponsCount();
    // The old model goes even if the new weapon is locked and gets none, so models never pile up
    // in the holder.
    if (Engine::SceneObject* holder = Weapon3DModelHolder.Get()) DestroyChildren(holder->Node());
    SetActive(Weapon3DRenderer, unlocked_);
    SetActive(Weapon3DView, unlocked_);
    SetActive(WeaponLockedView, !unlocked_);
    // The preview is requested for the slot. It matches weapon_ because an unlocked weapon on show
    // is also the one stored in the slot.
    if (unlocked_ && known)
        if (Engine::SceneObject* holder = Weapon3DModelHolder.Get()) records->InstantiatePreview(slot_, holder->Node());
    if (Engine::TextField* name = WeaponNameText.Get()) name->Text = known ? records->WeaponName(weapon_) : "";

    ClearRows();
    Engine::LayoutRect* content = WeaponAttributesContent.Get();
    if (unlocked_) {
        if (Engine::TextField* text = WeaponUnlocksAtLevelText.Get()) text->Owner().SetActive(false);
        const Engine::Template* rowTemplate = WeaponAttributeViewTemplate.target;
        // Rows are stacked downwards from 0: three rows 40 high lie at 0, -40 and -80, which
        // leaves y at -120 and gives the content a height delta of 120.
        float y = 0;
        const int attributes = known ? records->AttributesCount(weapon_) : 0;
        for (int i = 0; i < attributes && rowTemplate && content; ++i) {
            Engine::SceneObject* row = Engine::Templates::Instantiate(*rowTemplate, &content->Node());
            if (!row) continue;
            // An unlock changes the capacity and so both gauges, while an upgrade or downgrade
            // only moves points. Hence the two separate handlers.
            records->InitializeAttributeRow(*row, weapon_, i, [this](IPlayerRecords::RowChange change) {
                if (change == IPlayerRecords::RowChange::Unlocked)
                    AttributeUnlockedCallback();
                else
                    AttributeUpgradedOrDowngraded();
            });
            // Every second row is drawn lighter.
            if (i % 2 == 1)
                if (auto* image = row->GetComponent<Engine::Image>()) {
                    Engine::Color c = image->GetColor();
                    c.a *= 0.5f;
                    image->SetColor(c);
                }
            if (auto* rect = row->GetComponent<Engine::LayoutRect>()) {
                rect->SetAnchoredPosition({0, y});
                y -= rect->Size().y;
            }
            rows_.emplace_back(row);
        }
        // Also runs with no rows, where the height delta becomes 0 and no space is left over from
        // the weapon shown before.
        if (content) content->SetSizeDelta({content->SizeDelta().x, -y});
        // Comes after the loop because it can go on to refresh the rows in rows_.
        UpdateAvailableUpgradePointsGauge();
    } else {
        if (Engine::TextField* text = WeaponUnlocksAtLevelText.Get()) {
            text->Owner().SetActive(true);
            text->Text = "Unlock at level " + std::to_string(known ? records->WeaponUnlockLevel(weapon_) : 0);
        }
        // Hidden for a locked weapon; UpdateAvailableUpgradePointsGauge turns it on again for an
        // unlocked one with earned points.
        if (KorVane::UI::StepperGauge* gauge = AvailableUpgradePointsGauge.Get()) gauge->Owner().SetActive(false);
    }
    UpdateTotalAvailableUpgradePointsGauge();
    UpdateSlotBadges();
}

// Sets the capacity gauge's step count, then one horizontal scale for both gauges, so a step stays
// equally wide in each and they can be compared.
void WeaponsMenu::UpdateTotalAvailableUpgradePointsGauge() {
    KorVane::UI::StepperGauge* total = TotalAvailableUpgradePointsGauge.Get();
    const IPlayerRecords* records = IPlayerRecords::Current();
    if (!total || !records || weapon_ >= records->WeaponsCount()) return;
    total->SetStepsCount(std::max(0, records->GetTotalAvaliableUpgradeSlots(weapon_, false, true)));
    const float width = total->GetTotalSizeByFixedStepSize(GAUGE_STEP_SIZE);
    const Engine::LayoutRect* parent = total->Owner().GetComponent<Engine::LayoutRect>();
    parent = parent ? parent->ParentRect() : nullptr;
    if (!parent) return;
    // Squeezed to fit a narrow parent, and back to full size for a weapon that fits again.
    const float available = parent->Size().x;
    // A width of 300 in a parent 240 wide gives 0.8. The width comes from the fixed step size and
    // not from the scaled node, so repeated calls don't shrink the gauges further.
    const float scale = width > available && width > 0 ? available / width : 1;
    for (KorVane::UI::StepperGauge* gauge : {total, AvailableUpgradePointsGauge.Get()})
        if (gauge) gauge->Node().SetLocalScale({scale, 1, 1});
}

void WeaponsMenu::UpdateAvailableUpgradePointsGauge() {
    KorVane::UI::StepperGauge* gauge = AvailableUpgradePointsGauge.Get();
    const IPlayerRecords* records = IPlayerRecords::Current();
    if (!gauge || !records || weapon_ >= records->WeaponsCount()) return;
    const int earned = records->GetTotalAvaliableUpgradeSlots(weapon_, true, false);
    // With nothing earned the gauge is hidden and the method ends here, so the rows and badges are
    // not refreshed on this path.
    if (earned <= 0) {
        gauge->Owner().SetActive(false);
        return;
    }
    gauge->Owner().SetActive(true);
    gauge->SetStepsCount(earned);
    if (auto* rect = gauge->Owner().GetComponent<Engine::LayoutRect>())
        rect->SetSizeDelta({gauge->GetTotalSizeByFixedStepSize(GAUGE_STEP_SIZE), rect->SizeDelta().y});
    // The step count is in place by now, so the current step is set against the right range.
    AttributeUpgradedOrDowngraded();
}

// Refreshes in place because it runs from a row's callback, where that row has to survive.
void WeaponsMenu::AttributeUpgradedOrDowngraded() {
    IPlayerRecords* records = IPlayerRecords::Current();
    if (!records) return;
    if (KorVane::UI::StepperGauge* gauge = AvailableUpgradePointsGauge.Get())
        gauge->SetStep(records->GetAvailableUpgradePoints(weapon_));
    // All rows are refreshed, not just the changed one: they draw on the same weapon's points, so
    // spending in one row affects what the others can do.
    for (const auto& row : rows_)
        if (Engine::SceneObject* r = row.Get()) records->RefreshAttributeRow(*r, false);
    UpdateSlotBadges();
}

// Refreshes the rows first, then both gauges, since a new attribute adds to the capacity.
void WeaponsMenu::AttributeUnlockedCallback() {
    IPlayerRecords* records = IPlayerRecords::Current();
    if (!records) return;
    for (const auto& row : rows_)
        if (Engine::SceneObject* r = row.Get()) records->RefreshAttributeRow(*r, true);
    UpdateAvailableUpgradePointsGauge();
    UpdateTotalAvailableUpgradePointsGauge();
    // Still needed after the gauge update, which returns before reaching the badges when no points
    // are earned.
    UpdateSlotBadges();
}

// Uses the weapon stored in each slot and not the one on show, so browsing locked weapons leaves
// the badges alone. Without records every badge reads 0.
void WeaponsMenu::UpdateSlotBadges() {
    const IPlayerRecords* records = IPlayerRecords::Current();
    for (size_t i = 0; i < slotPoints_.size(); ++i)
        slotPoints_[i] =
            records ? records->GetAvailableUpgradePoints(records->GetSelectedWeaponIndex(static_cast<int>(i))) : 0;
}

void WeaponsMenu::AnimateWindowOpening() {
    BasicMenuBase::AnimateWindowOpening();
    if (Engine::LayoutRect* wallet = ScoreWalletView.Get()) {
        // Read before the wallet is moved to its hidden position, because it is where the tween
        // ends.
        const Engine::Vector2 shown = wallet->AnchoredPosition();
        wallet->SetAnchoredPosition({shown.x, wallet->Size().y + WALLET_MARGIN});
        Engine::LayoutRect* w = wallet;
        Timed(Engine::Tweens::Vector2To([w] { return w->AnchoredPosition(); },
                                        [w](Engine::Vector2 v) { w->SetAnchoredPosition(v); }, shown,
                                        ANIMATION_DURATION)
                  ->SetTarget(w)
                  .SetEase(Engine::Ease::OutCirc));
    }
    if (Engine::CanvasGroup* area = WeaponSelectView.Get()) {
        const float alpha = area->Alpha;
        area->Alpha = 0;
        Timed(Engine::UiTweens::Fade(*area, alpha, ANIMATION_DURATION)->SetEase(Engine::Ease::OutCirc));
        area->Node().SetLocalScale({CLOSED_SCALE, CLOSED_SCALE, CLOSED_SCALE});
        Timed(Engine::Tweens::Scale(area->Node(), 1.0f, ANIMATION_DURATION)->SetEase(Engine::Ease::OutCirc));
    }
    KorVane::Combat::Weapons::WeaponSelectButtonExtensions::ShowButtons(WeaponButtons, ANIMATION_DURATION, 0,
                                                                        DELAY_BETWEEN_BUTTONS);
}

void WeaponsMenu::AnimateWindowClosing() {
    // Points may have been spent here, so the main menu's total is brought up to date before this
    // window starts to leave.
    if (MainMenu* main = MainMenu::Find()) main->UpdateTotalAvailableWeaponUpgradePoints();
    // The standard closing hides the menu once, at the end of the window's tween.
    BasicMenuBase::AnimateWindowClosing();
    if (Engine::LayoutRect* wallet = ScoreWalletView.Get()) {
        Engine::LayoutRect* w = wallet;
        // The same height rule as at the opening, so the wallet leaves to where it came from, with
        // x unchanged.
        const Engine::Vector2 hidden{wallet->AnchoredPosition().x, wallet->Size().y + WALLET_MARGIN};
        Timed(Engine::Tweens::Vector2To([w] { return w->AnchoredPosition(); },
                                        [w](Engine::Vector2 v) { w->SetAnchoredPosition(v); }, hidden,
                                        ANIMATION_DURATION)
                  ->SetTarget(w)
                  .SetEase(Engine::Ease::InCirc));
    }
    if (Engine::CanvasGroup* area = WeaponSelectView.Get()) {
        // An opening that is still running would pull alpha and scale the other way, so its tweens
        // are ended before the closing ones start.
        Engine::Tweens::Kill(area);
        Engine::Tweens::Kill(&area->Node());
        Timed(Engine::UiTweens::Fade(*area, 0, ANIMATION_DURATION)->SetEase(Engine::Ease::InCirc));
        Timed(Engine::Tweens::Scale(area->Node(), CLOSED_SCALE, ANIMATION_DURATION)->SetEase(Engine::Ease::InCirc));
    }
    // The menu goes when the window's tween ends; a button still sliding goes with it.
    KorVane::Combat::Weapons::WeaponSelectButtonExtensions::HideButtons(WeaponButtons, ANIMATION_DURATION, 0,
                                                                        DELAY_BETWEEN_BUTTONS);
}

}  // namespace Brakmor

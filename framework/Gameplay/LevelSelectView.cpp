/*
 * Lays out level buttons in a scroll view's content and slides a small window of live rows over
 * the grid. SetUpGrid measures a tile, sizes the content, scrolls to the current level and builds
 * the rows; after that OnScrollChanged rotates rows_ and UpdateRow relabels the rows that moved.
 * Between scroll events rows_ is in ascending RowNum order and its first entry shows firstRow_, so
 * the two must change together. Row 0 is the bottom row in both filling directions; the direction
 * only alters which levels a row holds.
 */
#include "framework/Gameplay/LevelSelectView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Gameplay {

BRAKMOR_REFLECT(LevelSelectView) {
    type.Field("LevelViewTemplate", &LevelSelectView::LevelViewTemplate)
        .Field("TotalNumberOfAvailableLevels", &LevelSelectView::TotalNumberOfAvailableLevels)
        .Field("NumberOfLevelsPerRow", &LevelSelectView::NumberOfLevelsPerRow)
        .Field("LevelFillingDirection", &LevelSelectView::LevelFillingDirection)
        .Field("Padding", &LevelSelectView::Padding);
}

namespace {
float ViewportHeight(const Engine::ScrollView& scroll) { return scroll.ViewBounds().height; }
}  // namespace

void LevelSelectView::OnCreate() {
    scroll_ = Owner().GetComponent<Engine::ScrollView>();
    if (Engine::ScrollView* scroll = scroll_.Get()) {
        const Engine::Ref<LevelSelectView> self(this);
        scrollChanged_ = scroll->OnValueChanged.SubscribeScoped([self](Engine::Vector2) {
            if (self) self->OnScrollChanged();
        });
    }
}

void LevelSelectView::OnDestroy() { scrollChanged_.Reset(); }

void LevelSelectView::OnStart() { SetUpGrid(); }

// Levels count from 1. With 20 rows of 5, row 0 starts at level 1 when filling up; otherwise it
// starts at 96 and row 19 starts at 1.
int LevelSelectView::LevelAt(int row, int column) const {
    const int gridRow = LevelFillingDirection == FillingDirection::Up ? row : totalRows_ - row - 1;
    return NumberOfLevelsPerRow * gridRow + column + 1;
}

// With a scale of 1, a tile height of 100, bottom padding 20 and row gap 10, row 0 is centred at
// 70 and row 1 at 180.
float LevelSelectView::RowCentreY(int row) const {
    return scale_ * (tileHeight_ / 2 + Padding.bottom + (tileHeight_ + Padding.rows) * static_cast<float>(row));
}

void LevelSelectView::SetUpGrid() {
    Engine::ScrollView* scroll = scroll_.Get();
    Engine::LayoutRect* content = scroll ? scroll->Content.Get() : nullptr;
    const Engine::Template* tile = LevelViewTemplate.target;
    // Returning early leaves setUp_ false, so later scroll events are ignored.
    if (!content || !tile || NumberOfLevelsPerRow < 1 || TotalNumberOfAvailableLevels < 1) return;
    content->SetPivot({0, 0});

    // The template's own rectangle gives the cell size.
    Engine::SceneObject* probe = Engine::Templates::Instantiate(*tile, &content->Node());
    if (!probe) return;
    if (const auto* rect = probe->GetComponent<Engine::LayoutRect>()) {
        tileWidth_ = rect->Size().x;
        tileHeight_ = rect->Size().y;
    }
    const int n = NumberOfLevelsPerRow;
    const float width = content->Size().x;
    const float gridWidth = Padding.left + Padding.right + tileWidth_ * n + Padding.columns * (n - 1);
    // Fits the columns to the content's width: five tiles of 100 with gaps of 10 and side paddings
    // of 20 need 580, so a width of 1160 gives a scale of 2.
    scale_ = gridWidth > 0 ? width / gridWidth : 1;
    totalRows_ = TotalNumberOfAvailableLevels / n;
    const float contentHeight =
        scale_ * (Padding.top + Padding.bottom + tileHeight_ * totalRows_ + Padding.rows * std::max(0, totalRows_ - 1));
    content->SetSizeWithCurrentAnchors(Engine::LayoutRect::Axis::Vertical, contentHeight);
    // Kept above zero because it is a divisor here and in CalculateFirstVisibleRowInViewport.
    rowHeight_ = std::max(1e-3f, (tileHeight_ + Padding.rows) * scale_);
    const float viewport = ViewportHeight(*scroll);
    // As many rows as the grid has at most: recycling needs one live row per slot.
    rowSlots_ = std::min(static_cast<int>(viewport / rowHeight_) + 2, totalRows_);

    const GameManager* game = GameManager::Find();
    const int level = game ? game->LevelNumber() : 1;
    // The inverse of LevelAt: with 20 rows of 5, level 7 is in row 1 when filling up and in row 18
    // otherwise.
    currentRow_ = LevelFillingDirection == FillingDirection::Up ? (level - 1) / n : totalRows_ - 1 - (level - 1) / n;
    // The player's level may lie beyond the last level of the grid.
    currentRow_ = std::clamp(currentRow_, 0, std::max(0, totalRows_ - 1));
    const float hidden = contentHeight - viewport;
    // A grid no taller than its viewport does not scroll (and must not divide by zero).
    const float position =
        hidden > 0 ? std::clamp((RowCentreY(currentRow_) - viewport / 2) / hidden, 0.0f, 1.0f) : 0.0f;
    scroll->SetVerticalNormalizedPosition(position);

    firstRow_ = CalculateFirstVisibleRowInViewport(position);
    rows_.clear();
    rows_.reserve(static_cast<size_t>(rowSlots_));
    // The probe becomes the first button.
    std::vector<Engine::SceneObject*> spare{probe};
    for (int i = 0; i < rowSlots_; ++i) {
        LevelsRow row;
        row.RowNum = firstRow_ + i;
        for (int c = 0; c < n; ++c) {
            Engine::SceneObject* object = nullptr;
            if (!spare.empty()) {
                object = spare.back();
                spare.pop_back();
            } else {
                object = Engine::Templates::Instantiate(*tile, &content->Node());
            }
            if (!object) continue;
            // Anchored to the content's bottom-left corner, the origin from which UpdateRow's
            // positions are counted.
            if (auto* rect = object->GetComponent<Engine::LayoutRect>()) rect->SetAnchors({0, 0}, {0, 0});
            row.Views.emplace_back(object->GetComponent<LevelView>());
        }
        rows_.push_back(std::move(row));
        UpdateRow(rows_.back());
    }
    // Set last, so that a scroll event raised while the grid is being built cannot recycle
    // unfinished rows.
    setUp_ = true;
}

int LevelSelectView::CalculateFirstVisibleRowInViewport(float verticalPosition) const {
    const Engine::ScrollView* scroll = scroll_.Get();
    const Engine::LayoutRect* content = scroll ? scroll->Content.Get() : nullptr;
    if (!content || totalRows_ < 1) return 0;
    const float hidden = content->Size().y - ViewportHeight(*scroll);
    // The viewport's lower edge is hidden * verticalPosition; the offset puts row boundaries in
    // the middle of the gaps. With 1730 hidden, position 0.5, gap 10, bottom padding 20 and scale
    // 1, this is (865 - 15) / 110, about 7.7, so row 7.
    const float at = (hidden * verticalPosition + (Padding.rows * 0.5f - Padding.bottom) * scale_) / rowHeight_;
    return std::clamp(static_cast<int>(at), 0, totalRows_ - 1);
}

void LevelSelectView::UpdateRow(LevelsRow& row) {
    const bool inside = row.RowNum >= 0 && row.RowNum < totalRows_;
    const GameManager* game = GameManager::Find();
    for (size_t c = 0; c < row.Views.size(); ++c) {
        LevelView* view = row.Views[c].Get();
        if (!view) continue;
        // Slots past the grid's last row stay hidden rather than showing a stale row.
        if (view->Owner().ActiveSelf() != inside) view->Owner().SetActive(inside);
        if (!inside) continue;
        const int level = LevelAt(row.RowNum, static_cast<int>(c));
        view->SetLevel(level);
        // Must follow SetLevel, which hides the reward image that this call may show again.
        view->SetReward(game ? game->GetLevelRewardIcon(level) : nullptr);
        if (Engine::LayoutRect* rect = view->GetLayoutRect()) {
            const float x =
                scale_ * (tileWidth_ / 2 + Padding.left + (tileWidth_ + Padding.columns) * static_cast<float>(c));
            rect->SetAnchoredPosition({x, RowCentreY(row.RowNum)});
        }
        view->Node().SetLocalScale({scale_, scale_, 1});
    }
}

void LevelSelectView::OnScrollChanged() {
    Engine::ScrollView* scroll = scroll_.Get();
    if (!setUp_ || !scroll || rows_.empty()) return;
    const int target = CalculateFirstVisibleRowInViewport(scroll->VerticalNormalizedPosition());
    // A jump past every slot relabels each live row once instead of walking every row between.
    if (std::abs(target - firstRow_) > rowSlots_)
        firstRow_ = target > firstRow_ ? target - rowSlots_ : target + rowSlots_;
    while (target != firstRow_) {
        if (target < firstRow_) {
            // Moving down the grid, the topmost live row is reused below the others.
            std::rotate(rows_.rbegin(), rows_.rbegin() + 1, rows_.rend());
            rows_.front().RowNum = --firstRow_;
            UpdateRow(rows_.front());
        } else {
            std::rotate(rows_.begin(), rows_.begin() + 1, rows_.end());
            // Computed before firstRow_ grows: with 6 slots showing rows 3 to 8, the slot of row 3
            // becomes row 9.
            rows_.back().RowNum = firstRow_ + rowSlots_;
            ++firstRow_;
            UpdateRow(rows_.back());
        }
    }
}

}  // namespace KorVane::Gameplay

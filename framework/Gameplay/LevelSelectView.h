#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ScrollView.h"
#include "framework/Gameplay/FillingDirection.h"
#include "framework/Gameplay/LevelsRow.h"
#include "framework/Helpers/Padding.h"

namespace KorVane::Gameplay {

// The scrolling grid of level buttons beside a scroll view. Only the rows that fit in the
// viewport, plus two, exist; they are moved and relabelled as the grid scrolls.
class LevelSelectView : public Engine::Component {
    BRAKMOR_REFLECTED(LevelSelectView, Engine::Component)

public:
    Engine::TemplateRef LevelViewTemplate;  // a LevelView
    std::int32_t TotalNumberOfAvailableLevels = 100;
    std::int32_t NumberOfLevelsPerRow = 5;
    FillingDirection LevelFillingDirection = FillingDirection::Up;
    Helpers::Padding Padding;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // First grid row inside the viewport at a vertical position (0 bottom, 1 top).
    int CalculateFirstVisibleRowInViewport(float verticalPosition) const;
    // The level shown in a grid row's column.
    int LevelAt(int row, int column) const;
    // The centre of a grid row's buttons, in content units.
    float RowCentreY(int row) const;

    int TotalRows() const { return totalRows_; }
    int RowSlots() const { return rowSlots_; }
    int FirstShownRow() const { return firstRow_; }
    int CurrentLevelRow() const { return currentRow_; }
    const std::vector<LevelsRow>& Rows() const { return rows_; }
    bool IsSetUp() const { return setUp_; }

private:
    void SetUpGrid();
    void CreateRow(int row);
    void UpdateRow(LevelsRow& row);
    void OnScrollChanged();

    Engine::Ref<Engine::ScrollView> scroll_;
    Engine::Subscription scrollChanged_;
    float tileWidth_ = 0, tileHeight_ = 0, scale_ = 1, rowHeight_ = 1;
    int totalRows_ = 0, rowSlots_ = 0, currentRow_ = 0, firstRow_ = 0;
    std::vector<LevelsRow> rows_;
    bool setUp_ = false;
};

}  // namespace KorVane::Gameplay

/*
 * Checks the scrolling level grid: where it starts, which levels it shows, and that recycled rows
 * stay correct and cost no memory. The global allocation operators are replaced so that each call
 * adds to one counter. Two scroll handlers, subscribed on either side of the creation of the view,
 * turn that counter into the cost of the view's own handler. The fixture builds a tile template, a
 * canvas and a scroll view, and a test sets the level count before the first world step, when the
 * grid is set up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"
#include "framework/Gameplay/LevelSelectView.h"

namespace {
// Atomic because operator new may be called from any thread.
std::atomic<long> allocations{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts every allocation of the test program, so a scroll can be checked for none.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc may return null for zero bytes, but operator new must give a usable pointer for size
    // 0, so at least one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    // The nothrow form reports failure by returning null instead of throwing.
    return std::malloc(size ? size : 1);
}
// The array forms forward to the single-object ones, so an allocation is counted once, not twice.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every plain form is replaced, so no allocation made by the library's own operator is freed here.
void operator delete(void* p) noexcept { std::free(p); }
// The sized, nothrow and array forms all end in free, matching the malloc behind each replaced
// operator new.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace KorVane::Gameplay;

namespace {

// Builds one child object of the tile; its id is what a "ref" in the LevelView component points
// to.
nlohmann::json Child(const char* name, int id, nlohmann::json components) {
    return {{"name", name}, {"id", id}, {"components", std::move(components)}};
}

class LevelSelectViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Application::SetScreenSize(800, 600);
        nlohmann::json rect = {{"type", "LayoutRect"}, {"SizeDelta", {100, 100}}};
        Engine::Templates::Add(
            "TestLevelTile",
            {{"name", "Tile"},
             {"components",
              {rect,
               {{"type", "Image"}},
               {{"type", "Button"}},
               {{"type", "LevelView"},
                {"ButtonImage", {{"ref", 1}}},
                {"LevelNumber", {{"ref", 2}}},
                {"LockedIcon", {{"ref", 3}}},
                {"Highlight", {{"ref", 4}}},
                {"ThreeStarsView", {{"ref", 5}}},
                {"RewardImage", {{"ref", 6}}}}}},
             {"children",
              {Child("Number", 2, {{{"type", "TextField"}}}), Child("Locked", 3, {{{"type", "Image"}}}),
               Child("Highlight", 4, {{{"type", "Image"}}}), Child("Stars", 5, {{{"type", "LevelStarsView"}}}),
               Child("Reward", 6, {{{"type", "Image"}}})}}});
        // "id" 1 is the root itself.
        auto* t = Engine::Templates::Find("TestLevelTile");
        // The edit is made on a copy of the root and added again under the same name. Without the
        // id, the ButtonImage reference to 1 would have no object to match.
        nlohmann::json root = t->Root();
        root["id"] = 1;
        Engine::Templates::Add("TestLevelTile", root);

        auto& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        auto& scrollObject = world.CreateObject("Scroll", &canvasObject.Node());
        auto* scrollRect = scrollObject.AddComponent<Engine::LayoutRect>();
        scrollRect->SetSizeDelta({500, 400});
        scroll = scrollObject.AddComponent<Engine::ScrollView>();
        auto& contentObject = world.CreateObject("Content", &scrollObject.Node());
        auto* content = contentObject.AddComponent<Engine::LayoutRect>();
        content->SetAnchors({0, 0}, {1, 0});
        content->SetSizeDelta({0, 400});
        scroll->Content = content;
        scroll->Horizontal = false;
        scroll->Inertia = false;
        scroll->MovementType = Engine::ScrollMovement::Clamped;
        // The order of the next three statements matters. This handler notes the count before the
        // view exists, and the one subscribed after AddComponent adds the difference, so a handler
        // the view subscribes on creation runs between them. Allocations made elsewhere in the
        // frame stay out of the sum.
        scroll->OnValueChanged.Subscribe([this](Engine::Vector2) { counting = allocations.load(); });
        view = scrollObject.AddComponent<LevelSelectView>();
        scroll->OnValueChanged.Subscribe([this](Engine::Vector2) { during += allocations.load() - counting; });
        view->LevelViewTemplate = {Engine::Templates::Find("TestLevelTile"), "TestLevelTile"};
        view->Padding.left = view->Padding.right = view->Padding.top = view->Padding.bottom = 10;
        view->Padding.columns = view->Padding.rows = 20;
    }
    void TearDown() override { Engine::World::Reset(); }

    // Every live row inside the grid shows its own levels at the formula's places, once each.
    void ExpectRowsConsistent() {
        std::set<int> seen;
        for (const LevelsRow& row : view->Rows()) {
            // Recycled rows may stand beyond either end of the grid, where they have no levels to
            // check.
            if (row.RowNum < 0 || row.RowNum >= view->TotalRows()) continue;
            for (size_t c = 0; c < row.Views.size(); ++c) {
                const LevelView* v = row.Views[c].Get();
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(v->Level(), view->LevelAt(row.RowNum, static_cast<int>(c)));
                EXPECT_NEAR(v->GetLayoutRect()->AnchoredPosition().y, view->RowCentreY(row.RowNum), 1e-3f);
                // insert reports false for a level already in the set, which catches two rows
                // showing the same one.
                EXPECT_TRUE(seen.insert(v->Level()).second) << "level " << v->Level() << " twice";
            }
        }
    }
    void ScrollTo(float position) {
        // The position is set first and the world stepped after it, so per-frame work sees the new
        // place before a test looks at the rows.
        scroll->SetVerticalNormalizedPosition(position);
        world.Step(0.02f);
    }

    Engine::World& world = Engine::World::Current();
    Engine::ScrollView* scroll = nullptr;
    LevelSelectView* view = nullptr;
    long counting = 0;
    long during = 0;
};

}  // namespace

TEST_F(LevelSelectViewTest, GridStartsAtTheCurrentLevelsRow) {
    world.Step(0.02f);
    ASSERT_TRUE(view->IsSetUp());
    EXPECT_EQ(view->TotalRows(), 20);
    EXPECT_EQ(view->LevelAt(0, 0), 1);  // bottom-left
    EXPECT_EQ(view->CurrentLevelRow(), 0);
    // Position 0 is the bottom of the scroll range, where row 0 lies, so a player on level 1
    // starts there.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_LE(static_cast<int>(view->Rows().size()), view->TotalRows());
    const LevelView* first = view->Rows().front().Views.front().Get();
    EXPECT_EQ(first->Level(), 1);
    EXPECT_FALSE(first->Locked());
    EXPECT_TRUE(view->Rows().front().Views[1]->Locked());
    ExpectRowsConsistent();
}

TEST_F(LevelSelectViewTest, LevelsThatDoNotFillARowAreNotShown) {
    // Five levels fit a row, so 102 levels fill 20 rows with 100. Levels 101 and 102 would begin a
    // 21st row, which is left out.
    view->TotalNumberOfAvailableLevels = 102;
    world.Step(0.02f);
    EXPECT_EQ(view->TotalRows(), 20);
    // The top is where an incomplete row would appear.
    ScrollTo(1);
    for (const LevelsRow& row : view->Rows())
        for (const auto& v : row.Views)
            if (v->Owner().ActiveSelf()) {
                EXPECT_LE(v->Level(), 100);
            }
}

TEST_F(LevelSelectViewTest, LongScrollRecyclesRowsWithoutAllocating) {
    view->TotalNumberOfAvailableLevels = 2000;
    world.Step(0.02f);
    // 2000 levels at five a row.
    ASSERT_EQ(view->TotalRows(), 400);
    // Warm-up: a pass over the whole grid, one step at a time and in jumps.
    for (float p : {0.25f, 0.5f, 1.0f, 0.0f}) ScrollTo(p);
    // Each step of 0.01 moves by about four of the 400 rows, so rows are recycled at nearly every
    // stop. The way back down covers the other direction and checks the rows each time.
    for (int i = 0; i <= 100; ++i) ScrollTo(i / 100.0f);
    for (int i = 100; i >= 0; --i) {
        ScrollTo(i / 100.0f);
        ExpectRowsConsistent();
    }
    // Away from the grid's ends every recycled row stays locked, so no part of a button is
    // switched on or off (activation is the engine's own cost): relabelling must not allocate.
    ScrollTo(0.1f);
    // Cleared only after the warm-up and the move to 0.1, so neither the first growth of
    // containers nor leaving the bottom end is counted.
    during = 0;
    for (int i = 10; i <= 90; ++i) ScrollTo(i / 100.0f);
    // Long jumps leave no overlap between old and new rows, so the whole set is relabelled at
    // once.
    for (float p : {0.8f, 0.2f, 0.6f}) ScrollTo(p);
    EXPECT_EQ(during, 0) << "allocations while recycling rows";
    ExpectRowsConsistent();
    // The first row tracked through all the recycling must equal the one computed afresh from the
    // scroll position.
    EXPECT_EQ(view->FirstShownRow(), view->CalculateFirstVisibleRowInViewport(scroll->VerticalNormalizedPosition()));
}

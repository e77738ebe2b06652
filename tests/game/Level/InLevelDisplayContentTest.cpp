// The level director's display in the shipped gameplay scenes: wired, placed for the screen,
// and playing a level.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Gameplay/LevelStarsView.h"
#include "framework/UI/FloatingText.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/UI/EnemiesCounter.h"
#include "tests/game/ShippedContent.h"

namespace Brakmor::Tests {
namespace {

using KorVane::Combat::Teams::RelationshipState;

// The parameter is the name of a scene, so each test runs once for each scene listed at the end.
class InLevelDisplayContentTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        StartShippedContent();
        // Set before loading so that each test starts from the same known screen; the fitting test
        // changes it later.
        Engine::Application::SetScreenSize(1280, 720);
        ASSERT_TRUE(Engine::World::Current().LoadScene(GetParam()));
        director = Engine::World::Current().FindActive<GameplayManager>();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use
        // director without checking it again.
        ASSERT_NE(director, nullptr);
    }
    void TearDown() override { EndShippedContent(); }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest number of frames. A quotient such as 0.9 / 0.02 can
        // come out just below 45, and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Engine::World::Current().Step(0.02f);
    }
    std::array<EnemiesCounter*, 3> Counters() const {
        // The order human, vehicle, structure is relied on below, where the array is matched with
        // the cell's counts and indexed by NPC type.
        return {director->HumanEnemiesCounter.Get(), director->VehicleEnemiesCounter.Get(),
                director->StructureEnemiesCounter.Get()};
    }
    // The rectangle on the screen, in pixels.
    static Engine::Rect OnScreen(const Engine::Component& c) {
        // Corners 0 and 2 lie diagonally opposite, lower left and upper right, which is enough for
        // a rectangle that is not rotated. The component's object must have a LayoutRect.
        Engine::Vector3 corners[4];
        c.Owner().GetComponent<Engine::LayoutRect>()->GetWorldCorners(corners);
        return Engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
    static bool Below(const Engine::Component& c, const Engine::SceneObject& ancestor) {
        // Starts at the parent, so an object does not count as below itself, and ends at null
        // above the root.
        for (const Engine::SceneNode* n = c.Node().Parent(); n; n = n->Parent())
            if (&n->Owner() == &ancestor) return true;
        return false;
    }

    GameplayManager* director = nullptr;
};

TEST_P(InLevelDisplayContentTest, TheTextsCountersAndScoreTemplateAreWired) {
    Engine::SceneObject* canvas = director->GameplayCanvas.Get();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(director->ThreeStarsView.Get(), nullptr);
    for (const Engine::TextField* text : {director->CurrentLevelText.Get(), director->CurrentTimeText.Get()}) {
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(Below(*text, *canvas));
    }
    // Both references could point to the same field and still pass the loop above.
    EXPECT_NE(director->CurrentLevelText.Get(), director->CurrentTimeText.Get());
    EXPECT_GT(director->CurrentLevelText->FontSize, 2 * director->CurrentTimeText->FontSize) << "a large caption";

    std::vector<std::string> icons;
    for (const EnemiesCounter* counter : Counters()) {
        ASSERT_NE(counter, nullptr);
        SCOPED_TRACE(counter->Owner().Name());
        EXPECT_TRUE(Below(*counter, *canvas));
        EXPECT_TRUE(counter->HideIfZero);
        EXPECT_NE(counter->Owner().GetComponentInChildren<Engine::TextField>(true), nullptr);
        ASSERT_NE(counter->Icon.Get(), nullptr);
        ASSERT_NE(counter->Icon->GetSprite(), nullptr);
        icons.push_back(counter->Icon->GetSprite()->AssetName());
    }
    // Compared in the order of Counters(), so two counters wired the wrong way round fail as well
    // as a wrong icon.
    EXPECT_EQ(icons, (std::vector<std::string>{"IconEnemySoldier", "IconEnemyVehicle", "IconEnemyStructure"}));
    EXPECT_EQ(director->HumanEnemiesCounter->Owner().GetComponent<Engine::LayoutRect>()->AnchoredPosition().y, -100);

    const Engine::Template* score = director->FloatingScoreTemplate.target;
    ASSERT_NE(score, nullptr);
    // The template is built below the canvas because its text component and that component's field
    // can only be checked on a real object.
    Engine::SceneObject* text = Engine::Templates::Instantiate(*score, &canvas->Node());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetComponent<KorVane::UI::FloatingText>(), nullptr);
    EXPECT_NE(text->GetComponent<KorVane::UI::FloatingText>()->Field(), nullptr);
}

// On a wide screen, a long phone and a tall one: everything on the screen; the counters, in
// every place the director stacks them, clear of the stars, the weapon buttons, each other
// and the middle of the fight; the caption and the clock line in the upper half below the stars.
TEST_P(InLevelDisplayContentTest, TheDisplayFitsTheScreenClearOfTheStarsButtonsAndTheMiddle) {
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{1280, 720}, Screen{2400, 1080}, Screen{720, 1280}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Engine::Application::SetScreenSize(s.width, s.height);
        // One step lets the layout take up the new screen size before any rectangle is read.
        Engine::World::Current().Step(0.02f);
        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        const Engine::Rect screen(0, 0, w, h);
        // The centre half in both directions: at 1280 by 720 it spans 320 to 960 across and 180 to
        // 540 up.
        const Engine::Rect middle(w / 4, h / 4, w / 2, h / 2);
        const auto inside = [&](const Engine::Rect& r) {
            return r.XMin() >= 0 && r.YMin() >= 0 && r.XMax() <= screen.XMax() && r.YMax() <= screen.YMax();
        };
        const Engine::Rect stars = OnScreen(*director->ThreeStarsView);
        std::vector<Engine::Rect> buttons;
        for (const auto& button : director->WeaponSelectButtons)
            if (button) buttons.push_back(OnScreen(*button));
        // Empty button slots are skipped above, so this makes sure that the overlap check has
        // something to compare with.
        ASSERT_FALSE(buttons.empty());

        std::vector<Engine::Rect> column;
        // Each counter is tried in all three places, at -100, -200 and -300, because the director
        // moves a counter up when a kind above it is missing. The list is grouped by place, three
        // counters to each.
        for (int place = 0; place < 3; ++place)
            for (EnemiesCounter* counter : Counters()) {
                auto* rect = counter->Owner().GetComponent<Engine::LayoutRect>();
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, -100.0f * static_cast<float>(place + 1)});
                column.push_back(OnScreen(*counter));
            }
        for (size_t i = 0; i < column.size(); ++i) {
            const Engine::Rect& r = column[i];
            EXPECT_TRUE(inside(r)) << "counter place " << i % 3;
            EXPECT_FALSE(r.Overlaps(stars));
            EXPECT_FALSE(r.Overlaps(middle));
            for (const Engine::Rect& b : buttons) EXPECT_FALSE(r.Overlaps(b));
            // Entry i - 3 is the same counter one place higher. Counters within a group share one
            // place and would overlap by design, so they are not compared.
            if (i >= 3) {
                EXPECT_FALSE(r.Overlaps(column[i - 3])) << "stacked counters overlap";
            }
        }
        for (const Engine::TextField* text : {director->CurrentLevelText.Get(), director->CurrentTimeText.Get()}) {
            SCOPED_TRACE(text->Owner().Name());
            const Engine::Rect r = OnScreen(*text);
            EXPECT_TRUE(inside(r));
            // Screen y grows upwards, so a lower edge at or above h / 2 keeps the whole text in
            // the upper half.
            EXPECT_GE(r.YMin(), h / 2);
            EXPECT_FALSE(r.Overlaps(stars));
        }
        EXPECT_FALSE(OnScreen(*director->CurrentLevelText).Overlaps(OnScreen(*director->CurrentTimeText)));
    }
    // The longest caption and clock line fit their fields.
    struct Longest {
        Engine::TextField* field;
        const char* text;
    };
    // Measured once, after the loop, with the layout left by its last screen.
    for (const Longest l : {Longest{director->CurrentLevelText.Get(), "Level 100000"},
                            Longest{director->CurrentTimeText.Get(), "Local time, 23:59"}}) {
        l.field->Text = l.text;
        EXPECT_LE(l.field->PreferredWidth(), l.field->Owner().GetComponent<Engine::LayoutRect>()->Size().x) << l.text;
    }
}

TEST_P(InLevelDisplayContentTest, ALevelShowsItsCaptionClockAndEnemiesAndCountsAKill) {
    // Starts before LoadLevel, so that errors logged while the level is being set up are found by
    // the check at the end.
    Engine::LogCapture log;
    director->LoadLevel(12);
    Engine::TextField& caption = *director->CurrentLevelText;
    Engine::TextField& clock = *director->CurrentTimeText;
    EXPECT_TRUE(caption.Owner().ActiveInHierarchy());
    EXPECT_EQ(caption.Text, "Level 12");
    Run(0.5f);
    EXPECT_TRUE(clock.Owner().ActiveInHierarchy());
    // At 0.5 s the typing has not begun, but the field already holds the full line.
    EXPECT_EQ(clock.Text, "Local time, " + director->LevelDayTime()->GetTime());
    // The caption is looked at after 1.4 s and again after 1.6 s, which encloses its end at about
    // 1.5 s.
    Run(0.9f);
    EXPECT_TRUE(caption.Owner().ActiveSelf()) << "fading";
    Run(0.2f);
    EXPECT_FALSE(caption.Owner().ActiveSelf()) << "gone about 1.5 s after the start";

    LevelGeneration::Cell* cell = director->CurrentCell();
    ASSERT_NE(cell, nullptr);
    // Kept from before the kill, for comparing the counter with one less afterwards.
    const std::array<int, 3> counts{cell->CountEnemyHumanNPCs(), cell->CountEnemyVehicleNPCs(),
                                    cell->CountEnemyStructureNPCs()};
    ASSERT_GT(counts[0] + counts[1] + counts[2], 0);
    // Moves down only past a shown counter: with no soldiers in the cell the vehicles are expected
    // at -100.
    float y = -100;
    for (size_t k = 0; k < 3; ++k) {
        const EnemiesCounter& counter = *Counters()[k];
        SCOPED_TRACE(counter.Owner().Name());
        ASSERT_EQ(counter.Owner().ActiveInHierarchy(), counts[k] > 0);
        if (counts[k] == 0) continue;
        EXPECT_EQ(counter.Owner().GetComponentInChildren<Engine::TextField>(true)->Text, std::to_string(counts[k]));
        EXPECT_EQ(counter.Owner().GetComponent<Engine::LayoutRect>()->AnchoredPosition().y, y);
        y -= 100;
    }

    // One enemy dies: its counter counts it, and its score floats up in green.
    NPC* enemy = nullptr;
    // The score has to be above zero because the expected text below begins with a plus sign. The
    // last match is taken; any would do.
    for (const auto& r : cell->NPCs())
        if (r && r->NPCTeam == RelationshipState::Enemy && r->Score > 0) enemy = r.Get();
    ASSERT_NE(enemy, nullptr);
    // Used as an index into Counters() and counts, so the values of the NPC type have to run
    // human, vehicle, structure from 0.
    const size_t kind = static_cast<size_t>(enemy->GetNPCType());
    const EnemiesCounter& counter = *Counters()[kind];
    const std::string score = "+" + std::to_string(enemy->Score);
    enemy->Owner().GetComponent<KorVane::Combat::Health::Health>()->ApplyDamage(1e6f, nullptr);
    // Long enough for the score to appear and short enough that it has not gone back to the pool.
    Run(0.3f);
    if (counts[kind] > 1)
        EXPECT_EQ(counter.Owner().GetComponentInChildren<Engine::TextField>(true)->Text,
                  std::to_string(counts[kind] - 1));
    else
        EXPECT_FALSE(counter.Owner().ActiveSelf());
    const Engine::SceneNode& canvas = director->GameplayCanvas->Node();
    std::vector<std::string> floating;
    for (int i = 0; i < canvas.ChildCount(); ++i)
        if (const auto* text = canvas.Child(i)->Owner().GetComponent<KorVane::UI::FloatingText>();
            text && text->Owner().ActiveSelf())
            floating.push_back(text->Field()->Text);
    // Comparing the whole list also catches a second score shown for the same kill.
    EXPECT_EQ(floating, std::vector<std::string>{score});
    for (const auto& line : log.Lines())
        if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

// The scene names hold only letters, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(ShippedScenes, InLevelDisplayContentTest,
                         ::testing::Values("Gameplay", "GameplayMedium", "GameplayShort"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Brakmor::Tests

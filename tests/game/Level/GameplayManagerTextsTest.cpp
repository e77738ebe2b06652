/*
 * Checks what the level director puts on the screen: the stars left, the enemy counters, the
 * floating scores and the clock line. Each test builds the pieces of interface it needs in the
 * fixture's world, hands them to the director's fields and compares texts, positions and active
 * states after a death, a direct call or a run of frames. The counter and score tests also compare
 * the state of the shared random generator before and after, because a display that drew from it
 * would shift the numbers that gameplay draws next.
 */
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelPlayFixture.h"
#include "engine/content/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Gameplay/DayNightCycleController.h"
#include "framework/Gameplay/DayTime.h"
#include "framework/Gameplay/LevelStarsView.h"
#include "framework/UI/FloatingText.h"
#include "game/Gameplay/UI/EnemiesCounter.h"

namespace Brakmor::Tests {
namespace {

TEST_F(LevelPlayTest, TheStarDisplayShowsTheStarsLeft) {
    auto& object = world.CreateObject("ThreeStarsView");
    auto* view = object.AddComponent<KorVane::Gameplay::LevelStarsView>();
    std::array<Engine::SceneObject*, 3> stars{};
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i] = &world.CreateObject("Star" + std::to_string(i), &object.Node());
        // Starts hidden, so a star that is seen later was switched on by the display and is not
        // just left over from its creation.
        stars[i]->SetActive(false);
    }
    view->BronzeStar = stars[0]->AddComponent<Engine::Image>();
    view->SilverStar = stars[1]->AddComponent<Engine::Image>();
    view->GoldStar = stars[2]->AddComponent<Engine::Image>();
    director->ThreeStarsView = view;
    director->LoadLevel(1);  // no generator: the level number only
    auto shown = [&] { return std::array<bool, 3>{stars[0]->ActiveSelf(), stars[1]->ActiveSelf(), stars[2]->ActiveSelf()}; };
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, true, true}));

    director->SetCurrentCell(cell);
    AddNPC("Civilian", {0, 0, 0}, Team::Neutral).Health->ApplyDamage(1000, nullptr);
    // Stars go out from gold downwards, so one death leaves bronze and silver.
    EXPECT_EQ(shown(), (std::array<bool, 3>{true, true, false}));
    // Together with the first this makes four deaths for three stars, so the last one finds no
    // star to take.
    for (int i = 0; i < 3; ++i)
        AddNPC("Civilian" + std::to_string(i), {0, 0, 0}, Team::Neutral).Health->ApplyDamage(1000, nullptr);
    EXPECT_EQ(shown(), (std::array<bool, 3>{false, false, false}));
}


// A badge as the scenes build it: a back image, an icon and a number text below, hiding at 0.
EnemiesCounter& AddCounter(Engine::World& world, const std::string& name, float y) {
    auto& object = world.CreateObject(name);
    // A badge is 72 high and the places are 100 apart, which leaves 28 between two stacked badges.
    object.AddComponent<Engine::LayoutRect>()->SetAll({0, 1}, {0, 1}, {0, 0.5f}, {24, y}, {150, 72});
    object.AddComponent<Engine::Image>();
    world.CreateObject("Number", &object.Node()).AddComponent<Engine::TextField>();
    // The construction bracket lets Icon and HideIfZero be set before the object counts as
    // finished, as with a component whose fields come from a scene.
    world.BeginConstruction();
    auto* counter = object.AddComponent<EnemiesCounter>();
    counter->Icon = world.CreateObject("Icon", &object.Node()).AddComponent<Engine::Image>();
    counter->HideIfZero = true;
    world.EndConstruction({&object});
    return *counter;
}

float AnchoredY(const EnemiesCounter& counter) {
    return counter.Owner().GetComponent<Engine::LayoutRect>()->AnchoredPosition().y;
}

std::string NumberText(const EnemiesCounter& counter) {
    return counter.Owner().GetComponentInChildren<Engine::TextField>(true)->Text;
}

TEST_F(LevelPlayTest, TheEnemyCountersShowTheCellsEnemiesStackedFromTheTop) {
    struct Case {
        int soldiers, vehicles, structures;
        float vehicleY, structureY;  // where the shown ones go
    };
    // Each shown kind takes the next free place, 100 further down. With {0, 2, 1} the vehicles
    // move up to -100 and the structures to -200; with {3, 2, 1} they stand at -200 and -300. The
    // 0 in the place of a hidden kind is not compared.
    const Case cases[] = {{0, 2, 1, -100, -200}, {3, 2, 1, -200, -300}, {3, 0, 1, 0, -200},
                          {0, 0, 4, 0, -100},    {1, 1, 0, -200, 0},     {0, 0, 0, 0, 0}};
    // The badges are shared by all cases, so each update has to undo the one before: the vehicles
    // are hidden in the third and fourth case and have to come back at -200 in the fifth.
    EnemiesCounter& soldiers = AddCounter(world, "Soldiers", -100);
    EnemiesCounter& vehicles = AddCounter(world, "Vehicles", -200);
    EnemiesCounter& structures = AddCounter(world, "Structures", -300);
    director->HumanEnemiesCounter = &soldiers;
    director->VehicleEnemiesCounter = &vehicles;
    director->StructureEnemiesCounter = &structures;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.soldiers) + " " + std::to_string(c.vehicles) + " " +
                     std::to_string(c.structures));
        // A new cell for each case keeps the enemies of the earlier cases out of the counts.
        cell = world.CreateObject("Cell" + std::to_string(++n)).AddComponent<LevelGeneration::Cell>();
        director->SetCurrentCell(cell);
        const auto add = [&](int count, NPCType kind) {
            for (int i = 0; i < count; ++i) AddNPC("Enemy", {0, 0, 0}, Team::Enemy, kind);
        };
        add(c.soldiers, NPCType::Human);
        add(c.vehicles, NPCType::Vehicle);
        add(c.structures, NPCType::Structure);
        AddNPC("Bystander", {0, 0, 0}, Team::Neutral, NPCType::Vehicle);  // not an enemy: not counted
        // Taken after the NPCs are added, so that only draws made by the update itself can show as
        // a difference.
        const Engine::Random::State random = Engine::Random::GetState();
        director->UpdateEnemiesCounters();
        EXPECT_EQ(Engine::Random::GetState(), random) << "the display draws nothing from the level's generator";

        EXPECT_EQ(soldiers.Owner().ActiveSelf(), c.soldiers > 0);
        EXPECT_EQ(vehicles.Owner().ActiveSelf(), c.vehicles > 0);
        EXPECT_EQ(structures.Owner().ActiveSelf(), c.structures > 0);
        // Checked for a hidden badge too: the soldiers' place is the fixed top from which the
        // others are stacked.
        EXPECT_EQ(AnchoredY(soldiers), -100) << "the soldiers stay where the scene put them";
        if (c.soldiers > 0) {
            EXPECT_EQ(NumberText(soldiers), std::to_string(c.soldiers));
        }
        if (c.vehicles > 0) {
            EXPECT_EQ(AnchoredY(vehicles), c.vehicleY);
            EXPECT_EQ(NumberText(vehicles), std::to_string(c.vehicles));
        }
        if (c.structures > 0) {
            EXPECT_EQ(AnchoredY(structures), c.structureY);
            EXPECT_EQ(NumberText(structures), std::to_string(c.structures));
        }
    }
}

TEST_F(LevelPlayTest, AnEnemyCounterCountsDownAsItsEnemiesDieAndHidesAtZero) {
    EnemiesCounter& soldiers = AddCounter(world, "Soldiers", -100);
    EnemiesCounter& vehicles = AddCounter(world, "Vehicles", -200);
    director->HumanEnemiesCounter = &soldiers;
    director->VehicleEnemiesCounter = &vehicles;
    TestNPC& first = AddNPC("Rifleman", {0, 0, 0}, Team::Enemy);
    TestNPC& second = AddNPC("Rifleman", {0, 0, 0}, Team::Enemy);
    TestNPC& jeep = AddNPC("Jeep", {0, 0, 0}, Team::Enemy, NPCType::Vehicle);
    AddNPC("Civilian", {0, 0, 0}, Team::Neutral);
    director->UpdateEnemiesCounters();
    ASSERT_EQ(NumberText(soldiers), "2");

    // From here on the test asks for no update and steps no frame: each death has to reach its
    // counter before ApplyDamage returns.
    first.Health->ApplyDamage(1000, nullptr);
    EXPECT_EQ(NumberText(soldiers), "1");
    EXPECT_TRUE(soldiers.Owner().ActiveSelf());
    EXPECT_EQ(NumberText(vehicles), "1") << "another kind's counter is left alone";
    second.Health->ApplyDamage(1000, nullptr);
    EXPECT_FALSE(soldiers.Owner().ActiveSelf());
    jeep.Health->ApplyDamage(1000, nullptr);
    EXPECT_FALSE(vehicles.Owner().ActiveSelf());
}

TEST_F(LevelPlayTest, AFloatingScoreRisesGreenOrRedWhereTheEnemyDied) {
    Engine::SceneObject& canvasObject = world.CreateObject("GameplayCanvas");
    canvasObject.AddComponent<Engine::Canvas>();
    director->GameplayCanvas = &canvasObject;
    Engine::SceneObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    // From 50 up and pitched by 90 degrees the camera looks straight down, so all the score
    // positions below lie in front of it.
    eye.Node().SetPosition({0, 50, 0});
    eye.Node().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    const Engine::Camera* camera = eye.AddComponent<Engine::Camera>();
    // The template's own text, +0, matches none of the cases, so a right text can only have been
    // written by the director. The alpha of 0.8 is there to be kept while the colour is replaced.
    director->FloatingScoreTemplate.target = &Engine::Templates::Add(
        "TestScore", nlohmann::json::parse(R"({"name": "TestScore", "components": [
            {"type": "LayoutRect", "SizeDelta": [300, 60]},
            {"type": "TextField", "Text": "+0", "Color": [1, 0.9, 0.3, 0.8]},
            {"type": "FloatingText"}]})"));
    struct Case {
        int score;
        const char* shown;
        Engine::Color color;
        Engine::Vector3 at;
    };
    // Only a score above zero gets a plus sign and green. Zero is shown bare and in red.
    const Case cases[] = {{25, "+25", GameplayManager::COLOR_GREEN, {4, 0, -3}},
                          {-10, "-10", GameplayManager::COLOR_RED, {-6, 1, 2}},
                          {0, "0", GameplayManager::COLOR_RED, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const Engine::Random::State random = Engine::Random::GetState();
        director->DisplayFloatingScore(c.at, c.score);
        EXPECT_EQ(Engine::Random::GetState(), random);
        // Inactive children are passed over, since used texts of earlier cases may still hang
        // below the canvas.
        KorVane::UI::FloatingText* text = nullptr;
        for (int i = 0; i < canvasObject.Node().ChildCount(); ++i)
            if (auto* t = canvasObject.Node().Child(i)->Owner().GetComponent<KorVane::UI::FloatingText>();
                t && t->Owner().ActiveSelf())
                text = t;
        ASSERT_NE(text, nullptr) << "spawned below the gameplay canvas";
        Frames(10, 0.02f);  // popped in, holding
        EXPECT_EQ(text->Field()->Text, c.shown);
        const Engine::Color shown = text->Field()->GetColor();
        // Alpha is set to 1 on the copy so that this line compares red, green and blue alone; the
        // next one checks the real alpha.
        EXPECT_EQ((Engine::Color{shown.r, shown.g, shown.b, 1}), c.color);
        EXPECT_NEAR(shown.a, 0.8f, 1e-4f) << "the template's alpha is kept";
        const Engine::Vector3 screen = camera->WorldToScreenPoint(c.at);
        EXPECT_NEAR(text->Node().Position().x, screen.x, 0.01f);
        EXPECT_NEAR(text->Node().Position().y, screen.y, 0.01f);
        // With the 0.2 s above this makes 1.4 s, by which the text has to be inactive. The next
        // case relies on it, as its search takes any active text.
        Frames(60, 0.02f);
        EXPECT_FALSE(text->Owner().ActiveSelf()) << "back in the pool";
    }
}

struct ClockCase {
    // What the field holds before the first start. A word is kept and followed by a comma and the
    // time; an empty field gets the time alone.
    const char* fieldText;
    const char* line;
};

// The parameter comes from WithParamInterface because LevelPlayTest is already a gtest fixture;
// TestWithParam would bring in a second Test base.
class ClockLineTest : public LevelPlayTest, public ::testing::WithParamInterface<ClockCase> {};

// Typed one character every 0.05 s after a second, gone 2.5 s after the last; a restart types
// the same line again from the start, with one routine.
TEST_P(ClockLineTest, TheClockLineIsTypedOnceAfterEveryStart) {
    auto& dayNight = world.CreateObject("DayNight");
    auto* time = dayNight.AddComponent<KorVane::Gameplay::DayTime>();
    auto* sunlight = dayNight.AddComponent<KorVane::Gameplay::DayNightCycleController>();
    sunlight->DayTime = time;
    // 7.5 hours have to read as 07:30, with the leading zero.
    time->SetTimeOfDay(7.5f);
    director->Sunlight = sunlight;
    auto* field = world.CreateObject("Clock").AddComponent<Engine::TextField>();
    field->Text = GetParam().fieldText;
    director->CurrentTimeText = field;
    const std::string line = GetParam().line;
    // Bytes equal characters here because the expected lines are plain ASCII.
    const int length = static_cast<int>(line.size());

    // The second start comes 1.06 s into the first, in the middle of typing, so a routine left
    // running would reveal characters too early or hide the line too soon.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "restart while typing");
        director->DisplayCurrentLevelTime();
        EXPECT_TRUE(field->Owner().ActiveSelf());
        EXPECT_EQ(field->Text, line) << "a restart does not append to its own line";
        // The whole line is in the field at once and VisibleCharacters uncovers it, which is why
        // the text can be compared before anything is seen.
        EXPECT_EQ(field->VisibleCharacters, 0);
        Frames(45, 0.02f);  // 0.9 s
        EXPECT_EQ(field->VisibleCharacters, 0);
        // Typing begins at 1 s, so at 1.06 s some characters are out, but not all: even the five
        // of 07:30 need until 1.2 s.
        Frames(8, 0.02f);  // 1.06 s
        EXPECT_GT(field->VisibleCharacters, 0);
        EXPECT_LT(field->VisibleCharacters, length);
    }
    // A wait ends on the first frame past it: each character may lag by up to a frame.
    const float lastCharacter = 1 + 0.05f * static_cast<float>(length - 1);
    // The 45 and 8 frames already run in the second pass of the loop.
    int frames = 53;  // since the restart
    // The time limit keeps a stalled line from looping forever. For 07:30 it is 1.2 s plus five
    // frames of lag, 1.3 s; for Dawn, 07:30 with its eleven characters it is 1.5 + 0.22 = 1.72 s.
    while (field->VisibleCharacters < length && frames * 0.02f < lastCharacter + 0.02f * static_cast<float>(length)) {
        Frames(1, 0.02f);
        ++frames;
    }
    ASSERT_EQ(field->VisibleCharacters, length);
    // The line may not be complete too early either; the small margin only absorbs float rounding.
    EXPECT_GE(frames * 0.02f, lastCharacter - 1e-3f);
    // The first start's routine would have put it away a second ago.
    Frames(120, 0.02f);
    EXPECT_TRUE(field->Owner().ActiveSelf()) << "held 2.5 s after the last character";
    // The 120 frames before were 2.4 s, just inside the hold of 2.5 s. Ten more make 2.6 s, just
    // past it.
    Frames(10, 0.02f);
    EXPECT_FALSE(field->Owner().ActiveSelf());
}

// The test names come from whether the field started empty, because gtest does not accept the
// commas, spaces and colons of the texts in a name.
INSTANTIATE_TEST_SUITE_P(FieldTexts, ClockLineTest,
                         ::testing::Values(ClockCase{"", "07:30"}, ClockCase{"Dawn", "Dawn, 07:30"}),
                         [](const auto& info) { return *info.param.fieldText ? "AfterAWord" : "OnAnEmptyField"; });
}  // namespace
}  // namespace Brakmor::Tests

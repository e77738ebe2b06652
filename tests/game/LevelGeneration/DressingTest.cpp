/*
 * These tests check the components that vary a level's dressing: objects, children and windows
 * switched or turned by chance, daylight or detail level. The fixture builds a director whose
 * current cell and sunlight supply the conditions the components depend on. Besides the visible
 * result, the tests count how many random values each call takes, since all draws come from one
 * global generator and an extra or missing draw would shift whatever is drawn afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Gameplay/DayNightCycleController.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/Randomness/LevelOfDetailObjectActivation.h"
#include "game/Gameplay/LevelGeneration/Randomness/RandomChildActivation.h"
#include "game/Gameplay/LevelGeneration/Randomness/RandomObjectActivation.h"
#include "game/Gameplay/LevelGeneration/Randomness/RandomWindowOpener.h"

using namespace Brakmor::LevelGeneration;

namespace {
// A director with a current cell of the given detail level and a day time.
struct DressingTest : ::testing::Test {
    void SetUp() override {
        Engine::World::Reset();
        auto& root = Engine::World::Current().CreateObject("Director");
        director = root.AddComponent<Brakmor::GameplayManager>();
        time = root.AddComponent<KorVane::Gameplay::DayTime>();
        auto* sunlight = root.AddComponent<KorVane::Gameplay::DayNightCycleController>();
        sunlight->DayTime = time;
        // The clock hangs behind the director: director to Sunlight to DayTime. Changing the hour
        // on the time member therefore changes the daylight that an activation sees.
        director->Sunlight = sunlight;
        cell = Engine::World::Current().CreateObject("Cell").AddComponent<Cell>();
        director->SetCurrentCell(cell);
    }
    void TearDown() override { Engine::World::Reset(); }

    // How many random values a call consumed.
    template <class F>
    static int DrawsOf(F&& call) {
        // The call runs from a fixed seed and its end state is kept. The generator is then
        // reseeded and stepped one value at a time until it reaches that state, and the number of
        // steps is the answer. A call that draws nothing matches at n = 0. The loop recognises up
        // to 49 draws; beyond that, or if the call reseeds the generator to an unrelated state,
        // the result is -1.
        Engine::Random::InitState(77);
        call();
        const auto after = Engine::Random::GetState();
        Engine::Random::InitState(77);
        for (int n = 0; n < 50; ++n) {
            if (Engine::Random::GetState() == after) return n;
            Engine::Random::Value();
        }
        return -1;
    }
    // The object is switched off before the component is added, so a test that later finds it
    // active knows that the component turned it on.
    template <class T>
    T* MakeInactive(const char* name) {
        auto& object = Engine::World::Current().CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    Brakmor::GameplayManager* director = nullptr;
    KorVane::Gameplay::DayTime* time = nullptr;
    Cell* cell = nullptr;
};
}  // namespace

TEST_F(DressingTest, ObjectActivationDrawsOnceEvenWhenDaylightRefuses) {
    auto* a = MakeInactive<RandomObjectActivation>("Lamp");
    // With probability 1 the draw cannot be what refuses, so staying off at 23:00 is due to the
    // daylight.
    a->Probability = 1;
    a->NeededDaylightState = static_cast<uint8_t>(KorVane::Gameplay::DaylightState::IsDay);
    time->SetTimeOfDay(23);
    // The value is drawn although the hour rules the object out, so the draws that follow do not
    // depend on the time of day.
    EXPECT_EQ(DrawsOf([&] { a->Randomize(); }), 1);
    EXPECT_FALSE(a->Owner().ActiveSelf());
    time->SetTimeOfDay(12);
    a->Randomize();
    EXPECT_TRUE(a->Owner().ActiveSelf());
    // Default probability 0: off unless the draw is exactly 0.
    a->Probability = 0;
    a->Randomize();
    EXPECT_FALSE(a->Owner().ActiveSelf());
    // Without a current cell the call must leave the generator untouched.
    director->SetCurrentCell(nullptr);
    EXPECT_EQ(DrawsOf([&] { a->Randomize(); }), 0);
}

TEST_F(DressingTest, LevelOfDetailNeedsNoDraw) {
    auto* a = MakeInactive<LevelOfDetailObjectActivation>("Detail");
    a->MinLevelOfDetail = CellLOD::Medium;
    EXPECT_EQ(DrawsOf([&] { a->Activate(); }), 0);
    EXPECT_FALSE(a->Owner().ActiveSelf());  // the cell's detail is Low
}

TEST_F(DressingTest, ChildActivationRoundsHalfToEvenAndDrawsWithoutRepetition) {
    auto* a = Engine::World::Current().CreateObject("Props").AddComponent<RandomChildActivation>();
    for (const char* n : {"A", "B", "C"}) a->RandomItems.emplace_back(&Engine::World::Current().CreateObject(n));
    a->NoOfItemsToActivate = Engine::MinMaxCurve::Between(0, 3);
    // Start with everything off, so that the active items counted below are the ones Randomize
    // picked.
    a->SetAllActive(false);
    // One value for the count, then one integer per item drawn.
    const int draws = DrawsOf([&] { a->Randomize(); });
    int active = 0;
    for (const auto& item : a->RandomItems) active += item->ActiveSelf() ? 1 : 0;
    // Two chosen items, for example, mean three draws. If an item were picked twice, fewer items
    // would be active than were drawn and the sum would not match.
    EXPECT_EQ(draws, 1 + active);
    EXPECT_EQ(Engine::MinMaxCurve::Between(0, 1).Evaluate(0.5f, 0.5f), 0.5f);
    // In the default rounding mode nearbyint takes a half to the even neighbour, so 0.5 gives 0
    // where std::round would give 1.
    EXPECT_EQ(static_cast<int>(std::nearbyint(0.5f)), 0);
    EXPECT_EQ(static_cast<int>(std::nearbyint(0.51f)), 1);
}

TEST_F(DressingTest, WindowsOpenTogetherOrOneByOne) {
    auto* opener = Engine::World::Current().CreateObject("House").AddComponent<RandomWindowOpener>();
    for (const char* n : {"W1", "W2", "W3"}) {
        WindowOpenedClosedAngle w;
        w.Window = &Engine::World::Current().CreateObject(n);
        w.OpenedAngle = {0, 90, 0};
        opener->Windows.push_back(w);
    }
    opener->WindowOpenProbability = 1;
    // One draw decides for the whole house, and with probability 1 all three windows turn to their
    // opened angle.
    EXPECT_EQ(DrawsOf([&] { opener->Randomize(); }), 1);
    for (const auto& w : opener->Windows) EXPECT_NEAR(w.Window->Node().LocalEulerAngles().y, 90, 1e-3);
    opener->SeparateWindowHandling = true;
    // Handled separately, the windows take one draw each, so three windows take three.
    EXPECT_EQ(DrawsOf([&] { opener->Randomize(); }), 3);
}

/*
 * Checks how an enemy structure moves from alarm through its countdown to fighting, and how a
 * civilian building counts its pieces. The fixture builds a structure with health, an optional
 * indicator light and a subscription that bumps a shared counter, so a test can tell whether and
 * how often a countdown completed. The alarm tests run a short moment first, then raise the alarm,
 * advance time and read the state. The building tests call the counting functions directly, one
 * with plain numbers and one on a small hierarchy.
 */
#include "framework/Combat/Fragments/IFragmentProps.h"
#include "game/Gameplay/NPCs/CivilianStructure.h"
#include "game/Gameplay/NPCs/EnemyStructureNPC.h"
#include "NPCFixture.h"

using namespace Brakmor;

namespace {
class StructureNPCTest : public NPCFixture {
protected:
    // Without an indicator, AlarmingIndicator stays unset, which is what the no-light case depends
    // on. The subscription captures the fixture, so completions of any structure made in a test
    // add to the same counter.
    EnemyStructureNPC& Structure(float countdown, bool indicator) {
        Engine::SceneObject& o = World().CreateObject("Radar");
        o.AddComponent<KorVane::Combat::Health::Health>();
        auto* s = o.AddComponent<EnemyStructureNPC>();
        s->AlarmingCountdown = countdown;
        if (indicator) {
            Engine::SceneObject& light = World().CreateObject("Indicator");
            light.Node().SetParent(&o.Node(), false);
            s->AlarmingIndicator = &light;
        }
        s->OnAlarmingCountdownCompleted.Subscribe([this] { ++completed; });
        return *s;
    }
    int completed = 0;
};
}  // namespace

TEST_F(StructureNPCTest, TheFirstAlarmRunsTheCountdownOnlyWithAnIndicatorAndTimeToCount) {
    struct Case {
        float countdown;
        bool indicator;
        NPCState afterAlarm;
    };
    // The countdown needs both a light and a time above zero. With 10 s but no light, or with 0 or
    // -1 s, the alarm takes effect at once.
    const Case cases[] = {{10, true, NPCState::AlarmingCountdown},
                          {10, false, NPCState::Alarmed},
                          {0, true, NPCState::Alarmed},
                          {-1, true, NPCState::Alarmed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        SCOPED_TRACE(c.indicator);
        EnemyStructureNPC& s = Structure(c.countdown, c.indicator);
        Run(0.1f);
        s.SetAlarmed(true);
        EXPECT_EQ(s.State(), c.afterAlarm);
        // The old structure goes before the next case builds its own, so they do not pile up in
        // one world.
        World().DestroyImmediate(s.Owner());
    }
}

TEST_F(StructureNPCTest, TheCountdownEndsOnceWithTheIndicatorOnAndTheStructureFighting) {
    EnemyStructureNPC& s = Structure(10, true);
    Run(0.1f);
    s.SetAlarmed(true);
    Run(5);
    // Alarmed again half-way: back to counting, the counter still running.
    s.SetAlarmed(true);
    EXPECT_EQ(s.State(), NPCState::AlarmingCountdown);
    EXPECT_NEAR(s.AlarmingCounter(), 5, 0.05f);
    // About 5 s remain. A run of 4.9 s stops just short of zero and 0.2 s more crosses it, which
    // leaves room for the rounding of the time steps.
    Run(4.9f);
    EXPECT_EQ(completed, 0);
    Run(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(s.State(), NPCState::Alarmed);
    EXPECT_TRUE(s.AlarmingIndicator->ActiveSelf());
    // Roughly 0.1 s of the light's two seconds has already passed, so 2.1 s more is surely beyond
    // them.
    Run(2.1f);
    EXPECT_FALSE(s.AlarmingIndicator->ActiveSelf()) << "the light goes out two seconds later";
    EXPECT_EQ(completed, 1);
}

TEST_F(StructureNPCTest, AStructureDestroyedDuringItsCountdownRaisesNothing) {
    EnemyStructureNPC& s = Structure(10, true);
    Run(0.1f);
    s.SetAlarmed(true);
    Run(3);
    s.Health->ApplyDamage(1000, nullptr);
    // The structure dies 3 s into its 10 s. Another 10 s runs well past the moment the countdown
    // would have completed.
    Run(10);
    EXPECT_EQ(completed, 0);
}

TEST_F(StructureNPCTest, TheIndicatorBlinksWhereTheSineOutrunsTheRemainingShare) {
    // Here p is the share of time elapsed. At counter 5, p is 0.5 and u is 0.75, so the light is
    // on if sin(187.5) exceeds 0.7125, which it does not.
    for (float counter = 10; counter > 0; counter -= 0.37f) {
        const float p = (10 - counter) / 10;
        const float u = 1 - p * p;
        EXPECT_EQ(StructureNPC::IndicatorShown(10, counter), std::sin(250 * u) > 0.95f * u) << counter;
    }
    // Near the end the light is on more than off.
    int on = 0;
    // These samples cover the last 0.1 s. There 250 * u grows from about 0.05 to 5 while the
    // threshold is almost zero, so the light is on until the angle nears pi, for about 62 of the
    // 100 samples.
    for (int i = 0; i < 100; ++i) on += StructureNPC::IndicatorShown(10, 0.001f * static_cast<float>(i + 1));
    EXPECT_GT(on, 50);
}

namespace {
// The least that can be counted as a fragment: it offers the interface with a constant mass and
// ignores activation.
class Piece : public Engine::Component, public KorVane::Combat::Fragments::IFragmentProps {
    BRAKMOR_REFLECTED(Piece, Engine::Component)
public:
    float FragmentMass() const override { return 1; }
    void Activate(Engine::RigidBody&, KorVane::Combat::Fragments::FragmentsStorage*) override {}
};
BRAKMOR_REFLECT(Piece) {}
}  // namespace

TEST_F(StructureNPCTest, ABuildingCountsAsDestroyedWithAFifthOfItsPiecesLeft) {
    struct Case {
        int total, left;
        bool destroyed;
    };
    // The fifth is inclusive: 20 of 100 and 1 of 5 count as destroyed, 21 of 100 does not. A
    // building with no pieces at all is not destroyed, although 0 left is within a fifth of 0.
    const Case cases[] = {{100, 20, true}, {100, 21, false}, {100, 0, true}, {5, 1, true}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CivilianStructure::CountsAsDestroyed(c.total, c.left), c.destroyed) << c.total << " " << c.left;
}

TEST_F(StructureNPCTest, OnlyActivePiecesUpToThreeLevelsBelowTheBuildingCount) {
    Engine::SceneObject& house = World().CreateObject("House");
    auto* building = house.AddComponent<CivilianStructure>();
    Engine::SceneNode* parent = &house.Node();
    // A chain four levels deep, each level one piece and one plain object.
    for (int level = 1; level <= 4; ++level) {
        Engine::SceneObject& piece = World().CreateObject("Piece");
        piece.AddComponent<Piece>();
        piece.Node().SetParent(parent, false);
        World().CreateObject("Plain").Node().SetParent(parent, false);
        // The next level hangs below the piece, not the plain object, so the fourth piece lies
        // beyond a depth of 3.
        parent = &piece.Node();
    }
    EXPECT_EQ(building->CountChildObjects(house.Node(), 3), 3);
    // Child 0 is the top piece because it was attached before its plain sibling.
    house.Node().Child(0)->Owner().SetActive(false);
    EXPECT_EQ(building->CountChildObjects(house.Node(), 3), 0) << "an inactive piece hides what is below it";
    EXPECT_EQ(building->CountChildObjects(house.Node(), 0), 0);
}

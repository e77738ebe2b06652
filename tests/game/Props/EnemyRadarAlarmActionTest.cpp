/*
 * Checks that a radar's alarm spreads outwards as a wave once its countdown event fires. The
 * fixture places the radar at the origin and binds it to an event the tests invoke by hand; they
 * then step frames and note when each NPC becomes alarmed.
 */
#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "framework/Combat/Health/Health.h"
#include "game/Gameplay/Props/EnemyRadarAlarmAction.h"
#include "tests/game/Level/LevelPlayFixture.h"

namespace Brakmor::Tests {
namespace {

class RadarTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        TestNPC& structure = AddNPC("Radar", {}, Team::Enemy, NPCType::Structure);
        radar = structure.Owner().AddComponent<EnemyRadarAlarmAction>();
        radar->Bind(countdownCompleted);
    }

    // Frame (from 1) at which each NPC turned on the player; absent when it never did.
    std::map<std::string, int> AlarmFrames(int frames) {
        std::map<std::string, int> reached;
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1, 0.1f);
            for (const auto& ref : cell->NPCs())
                if (NPC* npc = ref.Get(); npc && npc->Alarmed() && !reached.contains(npc->Owner().Name()))
                    reached[npc->Owner().Name()] = frame;
        }
        return reached;
    }

    Engine::Event<> countdownCompleted;
    EnemyRadarAlarmAction* radar = nullptr;
};

// At 10 m/s and 0.1 s a frame the wave grows one metre a frame.
TEST_F(RadarTest, ReachesEnemiesNearestFirstOneAFrame) {
    AddNPC("Near", {0, 0, 4}, Team::Enemy);
    AddNPC("TieA", {12, 0, 0}, Team::Enemy);
    AddNPC("TieB", {0, 5, -12}, Team::Enemy);  // height does not count
    AddNPC("Far", {30, 0, 0}, Team::Enemy);
    AddNPC("Ally", {3, 0, 0}, Team::Ally);
    AddNPC("Civilian", {0, 0, 2}, Team::Neutral);
    countdownCompleted.Invoke();
    // Near and the two ties. Far, at 30 m, is not queued at all, and neither are the ally, the
    // civilian or the radar itself.
    EXPECT_EQ(radar->PendingCount(), 3);
    const auto reached = AlarmFrames(20);
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_EQ(reached.at("Near"), 4);
    // Which of the two comes first is left open, so only the pair of frames is checked.
    const int a = reached.at("TieA"), b = reached.at("TieB");
    EXPECT_EQ(std::min(a, b), 12);
    EXPECT_EQ(std::max(a, b), 13) << "two at one distance are reached in successive frames";
    EXPECT_FALSE(reached.contains("Radar"));
}

TEST_F(RadarTest, SkipsTheDeadAndTheDestroyed) {
    TestNPC& dead = AddNPC("Dead", {0, 0, 2}, Team::Enemy);
    TestNPC& gone = AddNPC("Gone", {0, 0, 3}, Team::Enemy);
    AddNPC("Alive", {0, 0, 5}, Team::Enemy);
    countdownCompleted.Invoke();
    // Both are lost after the alarm has queued them, so the wave has to pass over entries that are
    // no longer valid and still reach the one behind.
    dead.Health->ApplyDamage(1000, nullptr);
    world.Destroy(gone.Owner());
    const auto reached = AlarmFrames(10);
    EXPECT_EQ(radar->PendingCount(), 0);
    EXPECT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached.count("Alive"), 1u);
}

TEST_F(RadarTest, WithoutACellAlarmsNobody) {
    AddNPC("Near", {0, 0, 4}, Team::Enemy);
    // Only the radar's structure loses its cell; AlarmFrames still watches the fixture's own.
    radar->Structure()->SetCell(nullptr);
    countdownCompleted.Invoke();
    EXPECT_EQ(radar->PendingCount(), 0);
    EXPECT_TRUE(AlarmFrames(10).empty());
}

}  // namespace
}  // namespace Brakmor::Tests

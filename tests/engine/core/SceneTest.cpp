/*
 * Checks the order in which scenes come up, go away and announce it. A scene builder makes one
 * labelled probe per scene, and the loaded and unloaded events are written to the same Calls()
 * list as the probe's hooks, so one list shows how they interleave. Immediate loads are compared
 * with requests that wait for the next Step.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"

using namespace Engine;
using namespace CoreTest;
using Strings = std::vector<std::string>;

namespace {
// Scenes built in code: each holds one probe labelled with the scene's name.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Calls().clear();
        // Returning false makes the load fail, which is how "Missing" stands for a scene that does
        // not exist. The label is assigned after AddComponent, yet the tests expect "Main.create",
        // so the hooks must wait until the builder is done.
        world.SetSceneBuilder([](Scene& scene, const std::string& name) {
            if (name == "Missing") return false;
            scene.CreateObject(name).AddComponent<Probe>()->Label = name;
            return true;
        });
        world.SceneLoaded.Subscribe([](Scene& s) { Calls().push_back(s.Name() + ".loaded"); });
        world.SceneUnloaded.Subscribe([](Scene& s) { Calls().push_back(s.Name() + ".unloaded"); });
    }
    void TearDown() override { World::Reset(); }
    World& world = World::Current();
};
}  // namespace

TEST_F(SceneTest, LoadedEventFollowsTheSceneCreationHooksAndTheFirstSceneCounts) {
    ASSERT_TRUE(world.LoadScene("Main"));
    EXPECT_EQ(Calls(), (Strings{"Main.create", "Main.enable", "Main.loaded"}));
    EXPECT_EQ(world.ActiveScene()->Name(), "Main");
    EXPECT_FALSE(world.LoadScene("Missing"));
    EXPECT_EQ(world.SceneCount(), 1);
}

TEST_F(SceneTest, UnloadAndLoadInOneFrameRemoveTheOldSceneBeforeTheNewOneComesUp) {
    world.LoadScene("Main");
    world.LoadScene("Level1");
    world.Step(0.016f);
    Calls().clear();
    // The request only queues the work: Level1 still counts until the next Step, and so does Main,
    // which gives the 2 below. A second request for the same scene returns null.
    auto first = world.UnloadSceneAsync(*world.FindScene("Level1"));
    EXPECT_EQ(world.UnloadSceneAsync(*world.FindScene("Level1")), nullptr) << "a second request is ignored";
    auto load = world.LoadSceneAsync("Level2");
    EXPECT_EQ(world.SceneCount(), 2);
    world.Step(0.016f);
    const Strings expected = {"Level1.disable", "Level1.destroy", "Level1.unloaded",
                              "Level2.create",  "Level2.enable",  "Level2.loaded"};
    // Only the first six entries are compared, since the same frame goes on to record start and
    // update calls after the scene changes.
    EXPECT_EQ(Strings(Calls().begin(), Calls().begin() + 6), expected);
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.SceneCount(), 2);
    // Level2 takes the place after Main, which was loaded first and stays the active scene.
    EXPECT_EQ(world.SceneAt(1).Name(), "Level2");
    EXPECT_EQ(world.ActiveScene()->Name(), "Main");
}

TEST_F(SceneTest, LoadNextFrameIsInPlaceAtTheStartOfTheNextFrame) {
    world.LoadScene("Main");
    world.LoadSceneNextFrame("Level1");
    EXPECT_EQ(world.FindScene("Level1"), nullptr);
    world.Step(0.016f);
    ASSERT_NE(world.FindScene("Level1"), nullptr);
    // Matching on the full label leaves out the start of Main's probe, which falls in the same
    // frame.
    EXPECT_EQ(Only("Level1.start").size(), 1u) << "its objects run their first frame at once";
}

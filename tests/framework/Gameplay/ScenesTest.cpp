/*
 * Checks how the game manager picks, loads, replaces and unloads gameplay scenes beside the first
 * scene. Start registers the scenes, loads the first one with no automatic level start and steps
 * once, so each test starts its own levels. Loading finishes in later steps, which is why tests
 * step the world before they look at scenes, directors and cameras. The test directors record the
 * levels they load in a shared list that shows what really ran.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "framework/Gameplay/GameManager.h"
#include "tests/framework/Gameplay/GameplayFixture.h"

namespace KorVane::Tests {
namespace {

using Gameplay::GameManager;

class ScenesTest : public GameplayTest {
protected:
    GameManager* gm = nullptr;
    TestMenuController* menus = nullptr;

    void Start(std::vector<std::string> scenes) {
        AddMainScene([this, scenes](GameManager& g) {
            g.StartAction = Gameplay::StartAction::DoNothing;
            g.GameplayScenes = scenes;
            auto controller = std::make_unique<TestMenuController>();
            // The manager takes ownership of the controller, so the raw pointer is kept first and
            // is valid only as long as the manager holds it.
            menus = controller.get();
            g.SetMenuController(std::move(controller));
        });
        for (const auto& name : scenes) AddGameplayScene(name);
        gm = LoadMain();
        // Accepted before the first step, because that is when the manager would otherwise open
        // the terms screen.
        gm->GameSettings().SetTermAndConditionsAccepted(true);
        Step();
    }
    // Counts directors that are alive now; more than one would mean an old gameplay scene was left
    // loaded.
    int Directors() {
        std::vector<TestDirector*> all;
        world.FindAllActive(all);
        return static_cast<int>(all.size());
    }
};

TEST_F(ScenesTest, SceneIsPickedBySeedingWithTheLevelNumber) {
    Start({"A", "B", "C"});
    std::set<std::string> seen;
    for (int level = 1; level <= 30; ++level) {
        const std::string name = gm->GetGameplaySceneNameFromLevelNumber(level);
        // Taken before the test seeds the generator itself. Equal states afterwards show that the
        // lookup did the same as one seeding and one draw from 0 to 2.
        const auto after = Engine::Random::GetState();
        Engine::Random::InitState(level);
        const int index = Engine::Random::Range(0, 3);
        EXPECT_EQ(name, gm->GameplayScenes[static_cast<size_t>(index)]) << level;
        EXPECT_EQ(after, Engine::Random::GetState()) << level;  // draws continue from that seed
        // Asking again after other draws gives the same scene, since the lookup seeds anew.
        EXPECT_EQ(gm->GetGameplaySceneNameFromLevelNumber(level), name);
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ScenesTest, LevelStartLoadsBesideTheFirstSceneAndHidesItsCamera) {
    Start({"Gameplay"});
    EXPECT_EQ(Engine::Camera::EnabledCount(), 1);  // the first scene's own report hid nothing
    EXPECT_TRUE(mainCamera->ActiveSelf());

    // A level past the current one is refused, and the refusal leaves no pending callback and no
    // played count behind.
    EXPECT_FALSE(gm->StartLevel(gm->LevelNumber() + 1));
    EXPECT_EQ(gm->PendingCallbackCount(), 0);
    EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 0);

    // Gives the start an open menu to close.
    menus->opened.push_back({"SomeMenu", {}});
    ASSERT_TRUE(gm->StartLevel(1));
    EXPECT_EQ(menus->closeAllCalls, 1);
    Step();
    EXPECT_EQ(world.SceneCount(), 2);
    EXPECT_EQ(TestDirector::events, (std::vector<std::string>{"director created", "LoadLevel 1"}));
    EXPECT_FALSE(mainCamera->ActiveSelf());
    EXPECT_FALSE(hiddenItem->ActiveSelf());
    // Spawned objects go under the second root object of the gameplay scene.
    EXPECT_EQ(gm->GetSpawnParent(), &world.FindScene("Gameplay")->RootNodes()[1]->Owner().Node());

    // Replaying starts a fresh copy of the scene and counts again.
    ASSERT_TRUE(gm->StartLevel(1));
    Step(2);
    EXPECT_EQ(world.SceneCount(), 2);
    // The two entries for level 1 come from two directors, but only the newer is still alive.
    EXPECT_EQ(Directors(), 1);
    EXPECT_EQ(TestDirector::loaded, (std::vector<int>{1, 1}));
    EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 2);
    EXPECT_FALSE(mainCamera->ActiveSelf());

    gm->QuitGameplayScene();
    Step();
    EXPECT_EQ(world.SceneCount(), 1);
    EXPECT_TRUE(mainCamera->ActiveSelf());
    EXPECT_TRUE(hiddenItem->ActiveSelf());
    EXPECT_EQ(gm->GameplayManager(), nullptr);
    EXPECT_EQ(gm->GetSpawnParent(), nullptr);
}

TEST_F(ScenesTest, SecondStartWhileLoadingLoadsOnlyTheLastLevel) {
    Start({"Gameplay"});
    // A saved result for a later level unlocks 2 and 3; without it both starts would be refused.
    gm->LevelsData().SaveLevelResult(5, 1, 1);
    ASSERT_TRUE(gm->StartLevel(2));
    ASSERT_TRUE(gm->StartLevel(3));
    Step(3);
    EXPECT_EQ(TestDirector::loaded, std::vector<int>{3});
    EXPECT_EQ(world.SceneCount(), 2);
    // Both starts were accepted, yet only the level that really loaded counts as played.
    EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 1);
    EXPECT_EQ(gm->PendingCallbackCount(), 0);
}

TEST_F(ScenesTest, SecondStartForAnotherSceneReplacesThePendingOne) {
    Start({"A", "B"});
    gm->LevelsData().SaveLevelResult(20, 1, 1);
    // Which scene a level gets depends on its seed, so the test searches from level 2 for the
    // first one whose scene differs from that of level 1. The result saved for level 20 keeps the
    // levels found startable.
    int first = 1, second = 2;
    while (gm->GetGameplaySceneNameFromLevelNumber(second) == gm->GetGameplaySceneNameFromLevelNumber(first)) ++second;
    const std::string wanted = gm->GetGameplaySceneNameFromLevelNumber(second);
    const std::string other = gm->GetGameplaySceneNameFromLevelNumber(first);

    ASSERT_TRUE(gm->StartLevel(first));
    ASSERT_TRUE(gm->StartLevel(second));
    Step(4);
    EXPECT_EQ(TestDirector::loaded, std::vector<int>{second});
    // The replaced scene must not stay loaded beside the wanted one, even though its load was
    // requested first.
    EXPECT_NE(world.FindScene(wanted), nullptr);
    EXPECT_EQ(world.FindScene(other), nullptr);
    EXPECT_EQ(Directors(), 1);
    EXPECT_EQ(gm->LoadedGameplaySceneName(), wanted);
    EXPECT_FALSE(mainCamera->ActiveSelf());
}

TEST_F(ScenesTest, CallbacksOfOneSceneRunLaterAddedFirst) {
    Start({"Gameplay"});
    AddScene("Extra", [](Engine::Scene& scene) { scene.CreateObject("thing"); });
    std::vector<std::string> order;
    gm->LoadScene("Extra", false, [&] { order.push_back("first"); });
    gm->LoadScene("Extra", false, [&] { order.push_back("second"); });
    // No scene of this name is registered, so its callback can never fire.
    gm->LoadScene("Never", false, [&] { order.push_back("never"); });
    Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(gm->PendingCallbackCount(), 1);  // the scene that never loads keeps its callback
    EXPECT_TRUE(mainCamera->ActiveSelf());     // no second camera came
}

}  // namespace
}  // namespace KorVane::Tests

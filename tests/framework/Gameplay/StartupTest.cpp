/*
 * Checks the order in which components come up and the ways a game can start: after the terms
 * screen, at once when the terms are accepted, or directly at an overridden level. The recording
 * classes write their creation and start into one shared list, which is compared with the expected
 * sequence. The other tests load a main scene with a test menu controller and count the start
 * event. Loading runs creation, while the start decision comes with the first step, so a test can
 * prepare the state in between.
 */
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"
#include "framework/Helpers/Singleton.h"
#include "tests/framework/Gameplay/GameplayFixture.h"

namespace KorVane::Tests {

// A function-local static, built on first use and shared by the recording classes. It outlives a
// single test, so a test clears it before recording.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// States its own order. The labels in the other recording classes are fixed text, so their real
// order has to come from their base classes.
class OrderInput : public Engine::Component {
public:
    int ExecutionOrder() const override { return -20; }
    void OnCreate() override { Calls().push_back("create -20"); }
    void OnStart() override { Calls().push_back("start -20"); }
};

// A persistent manager that loads its own file at creation, like the wallets.
class OrderManager : public Helpers::Singleton<OrderManager>, public Helpers::DataPersistence::IDataPersistence {
    BRAKMOR_REFLECTED(OrderManager, Engine::Component)
public:
    // Recorded after the base creation and the load, so the entry also shows that loading a file
    // this early does not stop the start-up. FromStream reads nothing, which makes the file's
    // content irrelevant.
    void OnCreate() override {
        Singleton::OnCreate();
        Helpers::DataPersistence::DataHandler::LoadFromFile("order.dat", *this);
        Calls().push_back("create -10");
    }
    void OnStart() override { Calls().push_back("start -10"); }
    void FromStream(Helpers::DataPersistence::BinaryReader&) override {}
    void ToStream(Helpers::DataPersistence::BinaryWriter&) const override {}
};
BRAKMOR_REFLECT(OrderManager) {}

class OrderGameManager : public Gameplay::GameManager {
public:
    // Recorded before the base call, so that whatever the base brings up is listed after it.
    void OnCreate() override {
        Calls().push_back("create -3");
        GameManager::OnCreate();
    }
    void OnStart() override {
        Calls().push_back("start -3");
        GameManager::OnStart();
    }
};

class OrderDirector : public TestDirector {
public:
    void OnCreate() override {
        Calls().push_back("create -2");
        TestDirector::OnCreate();
    }
    void OnStart() override { Calls().push_back("start -2"); }
};

class OrderOrdinary : public Engine::Component {
public:
    void OnCreate() override { Calls().push_back("create 0"); }
    void OnStart() override { Calls().push_back("start 0"); }
};

namespace {

using Gameplay::GameManager;

class StartupTest : public GameplayTest {
protected:
    int starts = 0;
    TestMenuController* menus = nullptr;

    // The setup runs when the main scene loads, not here. Until LoadMain has been called, menus
    // does not point to the controller and start events are not counted.
    void AddMainWithMenus(Gameplay::StartAction action = Gameplay::StartAction::ResumeCurrentLevel) {
        AddMainScene([this, action](GameManager& gm) {
            gm.StartAction = action;
            auto controller = std::make_unique<TestMenuController>();
            menus = controller.get();
            gm.SetMenuController(std::move(controller));
            gm.OnGameStart.Subscribe([this] { ++starts; });
        });
        AddGameplayScene("Gameplay");
    }
    // The length is passed explicitly because the data contains zero bytes, and a plain C string
    // would end at the first one. Call this before LoadMain, which reads the file.
    void WriteAcceptedFile() {
        // Terms accepted, one level completed.
        folder.Write("game.dat", std::string("\x64\0\0\0\0\0\x80\x3F\0\0\0\x3F\x01\x01\0\x01\0\0\0\x0A\0\0\0\x02"
                                             "\0\0\0\0\0\0\0\0",
                                             32));
    }
};

TEST_F(StartupTest, KindsComeUpInTheirFixedOrder) {
    Calls().clear();
    // The objects are created in exactly the reverse of the expected order, so creation order
    // alone could not pass the test.
    AddScene("Main", [](Engine::Scene& scene) {
        scene.CreateObject("ordinary").AddComponent<OrderOrdinary>();
        scene.CreateObject("director").AddComponent<OrderDirector>();
        auto* gm = scene.CreateObject("gm").AddComponent<OrderGameManager>();
        gm->StartAction = Gameplay::StartAction::DoNothing;
        gm->GameSettings().SetTermAndConditionsAccepted(true);
        scene.CreateObject("manager").AddComponent<OrderManager>();
        scene.CreateObject("input").AddComponent<OrderInput>();
    });
    ASSERT_TRUE(world.LoadScene("Main"));
    Step();
    // Every creation comes before the first start, and both follow the same order.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create -20", "create -10", "create -3", "create -2", "create 0",
                                                 "start -20", "start -10", "start -3", "start -2", "start 0"}));
    EXPECT_NE(GameManager::Instance()->GameplayManager(), nullptr);  // the director registered
}

TEST_F(StartupTest, FirstRunShowsTermsAndStartsOnlyWhenTheyClose) {
    AddMainWithMenus();
    GameManager* gm = LoadMain();
    ASSERT_NE(gm, nullptr);
    // These settings are in force right after loading, before any frame has run.
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::SleepTimeout(), Engine::Application::NeverSleep);
    EXPECT_FALSE(Engine::Application::ConsoleLogEnabled());

    // Several frames pass to show that the terms screen opens once, not every frame, and that
    // nothing starts behind it.
    Step(3);
    ASSERT_EQ(menus->opened.size(), 1u);
    EXPECT_EQ(menus->opened[0].name, "TermsAndConditionsMenu");
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(TestDirector::loaded.empty());

    gm->GameSettings().SetTermAndConditionsAccepted(true);  // what the terms screen does
    menus->HideAll();
    // Closing the menu fires the start event at once, without waiting for a frame; the level
    // itself still needs steps to load.
    EXPECT_EQ(starts, 1);
    Step(2);
    EXPECT_EQ(TestDirector::loaded, std::vector<int>{1});
    EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 0);  // resuming is not counted
}

TEST_F(StartupTest, AcceptedTermsStartOnTheFirstFrame) {
    WriteAcceptedFile();
    AddMainWithMenus(Gameplay::StartAction::DoNothing);
    GameManager* gm = LoadMain();
    // The saved level is known as soon as the scene has loaded, but the start event waits for the
    // first frame.
    EXPECT_EQ(gm->LevelNumber(), 2);
    EXPECT_EQ(starts, 0);
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(menus->opened.empty());
    Step(2);
    EXPECT_EQ(world.SceneCount(), 1);  // DoNothing loads no level
}

TEST_F(StartupTest, NoTermsScreenMeansNoStart) {
    AddMainWithMenus();
    LoadMain();
    // Set between the load, which creates the controller, and the first step, which asks for the
    // terms screen.
    menus->canOpen = false;
    Engine::LogCapture log;
    Step(2);
    EXPECT_TRUE(log.Contains("terms screen could not be opened", Engine::LogLevel::Error));
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(world.SceneCount(), 1);
}

TEST_F(StartupTest, LevelOverrideSkipsTermsAndStartEvent) {
    AddMainWithMenus();
    // Set before loading. Level 4 loads although no progress was saved, so the override also
    // passes the check that refuses locked levels.
    GameManager::SetStartLevelOverride(4);
    GameManager* gm = LoadMain();
    Step(3);
    EXPECT_TRUE(menus->opened.empty());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(TestDirector::loaded, std::vector<int>{4});
    EXPECT_EQ(gm->GameplayStatistics().TotalNoOfLevelsPlayed, 0);

    // Taken once: the next first scene starts normally.
    SetUp();
    AddMainWithMenus();
    LoadMain();
    Step();
    // LoadMain brought a new controller, so this one menu belongs to the second run alone.
    EXPECT_EQ(menus->opened.size(), 1u);
}

TEST_F(StartupTest, DuplicateGameManagerGoesWithoutTouchingTheFile) {
    WriteAcceptedFile();
    // Keeps the exact bytes, so that any save by the duplicate would show up as a difference.
    const std::string before = folder.Read("game.dat");
    AddMainWithMenus(Gameplay::StartAction::DoNothing);
    AddScene("Extra", [](Engine::Scene& scene) {
        scene.CreateObject("Second GameManager").AddComponent<GameManager>();
        scene.CreateObject("Other");
    });
    GameManager* first = LoadMain();
    ASSERT_TRUE(world.LoadScene("Extra"));
    Step();
    EXPECT_EQ(GameManager::Instance(), first);
    // Only "Other" is left: the duplicate's whole object is removed, not just its component.
    EXPECT_EQ(world.FindScene("Extra")->ObjectCount(), 1);
    EXPECT_EQ(folder.Read("game.dat"), before);
}

}  // namespace
}  // namespace KorVane::Tests

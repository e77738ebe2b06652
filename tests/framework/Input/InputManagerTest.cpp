/*
 * Drives the input manager with replayed touches and checks which gesture events come out and in
 * what order: tap, long press, swipe or drag. Handlers append short strings to a list, so a whole
 * gesture is compared as one sequence. Other tests cover world positions, the two switches that
 * silence input, and the routing of the back key to menus, gameplay director or quitting. The
 * world must be stepped once after setup before input arrives, because the manager hooks up its
 * handlers in that frame.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Input/IBackKeyHandler.h"
#include "framework/Input/InputManager.h"
#include "framework/Menus/IMenuController.h"

using namespace KorVane::Input;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr int ESCAPE = 27;  // the keyboard's escape key code

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Content::Clear();
        // Fixes the screen so that (400, 300) is its exact centre, which the world position tests
        // rely on.
        Engine::Application::SetScreenSize(800, 600);
        manager = InputManager::Instance();
        // A fatal assertion, since the subscriptions below would otherwise dereference null.
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->InputActions(), nullptr);
        manager->OnTouchStart.Subscribe([this](Vector3, Engine::SceneObject*) { events.push_back("start"); });
        manager->OnTap.Subscribe([this](Vector2, Vector3, Engine::SceneObject*) { events.push_back("tap"); });
        manager->OnLongPress.Subscribe([this](Vector2, Vector3, Engine::SceneObject*) { events.push_back("long"); });
        manager->OnSwipeStart.Subscribe([this](Vector2, Vector3) { events.push_back("swipe start"); });
        // The direction is logged as its number, so a swipe to the right reads "swipe end 2".
        manager->OnSwipeEnd.Subscribe([this](Vector2, Vector3, SwipeDirection d) {
            events.push_back("swipe end " + std::to_string(static_cast<int>(d)));
        });
        manager->OnDragStart.Subscribe(
            [this](Vector3, Engine::SceneObject*, DragEventArgs&) { events.push_back("drag start"); });
        manager->OnDragEnd.Subscribe([this](Vector3, Engine::SceneObject*) { events.push_back("drag end"); });
        // Records the finger flag as handlers see it during the event, which differs from its
        // value afterwards.
        manager->OnTouchEnd.Subscribe(
            [this](Vector3) { events.push_back(manager->FingerDown ? "end (finger down)" : "end (finger up)"); });
        Frames(1);  // hooks the handlers up
    }
    void TearDown() override { Engine::World::Reset(); }

    // At the default of 0.1 s per frame, a recorded frame number divided by ten is the time in
    // seconds.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::World::Current().Step(dt);
    }
    // Replays the touch entries (frames counted from the next frame) to their end.
    static void Replay(std::vector<Engine::InputRecordingEntry> entries, int extraFrames = 1) {
        Engine::InputRecording recording;
        recording.entries = std::move(entries);
        // Read before the recording is moved away. The list must hold at least one entry and end
        // with the latest frame.
        const long last = recording.entries.back().frame;
        Engine::World::Current().System<Engine::InputSystem>().StartReplay(std::move(recording));
        // Frame 0 needs a step of its own: a last entry at frame 5 takes 6 steps, plus the extra
        // one that lets the effects settle.
        Frames(static_cast<int>(last) + 1 + extraFrames);
    }

    InputManager* manager = nullptr;
    std::vector<std::string> events;
};

// Counts its callbacks. Being a component with the drag interface is what makes its object
// draggable for the manager.
struct Draggable : Engine::Component, IDragInput {
    int starts = 0, moves = 0, ends = 0;
    void OnDragStart(Vector3) override { ++starts; }
    void OnDragging(Vector3, Engine::SceneObject*) override { ++moves; }
    void OnDragEnd(Vector3, Engine::SceneObject*) override { ++ends; }
};

}  // namespace

TEST_F(InputManagerTest, ShortPressIsATapWithTheFingerDownUntilTouchEnd) {
    // A move of 10 pixels and a release after 0.5 s stay within the limits of a tap.
    Replay({{0, {100, 100}, true}, {3, {110, 100}, true}, {5, {110, 100}, false}});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "tap", "end (finger down)"}));
    // The flag was still set inside the touch end event and is cleared only after it.
    EXPECT_FALSE(manager->FingerDown);
    EXPECT_EQ(manager->DragStyle, DragStyle::none);
}

TEST_F(InputManagerTest, HoldingStillForTwoSecondsIsALongPressAtRelease) {
    // Held for 2.5 s without moving. With no move to trigger it earlier, the long press is
    // reported just before the touch ends.
    Replay({{0, {100, 100}, true}, {25, {100, 100}, false}});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "long", "end (finger down)"}));
}

TEST_F(InputManagerTest, AMoveAfterTwoSecondsRaisesTheLongPressAtOnce) {
    // The move comes at 2.2 s and is only one pixel. No extra frame is run, so the event has to
    // come in the frame of the move itself.
    Replay({{0, {100, 100}, true}, {22, {101, 100}, true}}, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "long"}));
    EXPECT_EQ(manager->DragStyle, DragStyle::longpress);
    // The first replay had no release, so the finger is still down and this second recording lifts
    // it.
    Replay({{0, {101, 100}, false}});
    EXPECT_EQ(events.back(), "end (finger down)");  // no tap after a long press
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap"), 0);
}

TEST_F(InputManagerTest, SixteenPixelsIsStillATapAndAHairMoreASwipe) {
    // A distance of exactly 16 pixels still belongs to the tap, while 16.01 in the second half
    // already starts a swipe.
    Replay({{0, {100, 100}, true}, {1, {116, 100}, true}, {2, {116, 100}, false}});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "tap", "end (finger down)"}));
    // The first gesture's entries must go, as the next comparison covers the whole list.
    events.clear();
    Replay({{0, {100, 100}, true}, {1, {116.01f, 100}, true}, {2, {116.01f, 100}, false}});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "swipe start", "swipe end 2", "end (finger down)"}));
    EXPECT_EQ(manager->SwipeDirection, SwipeDirection::right);
}

TEST_F(InputManagerTest, SwipeDirectionRule) {
    struct Case {
        Vector2 d;
        SwipeDirection expected;
    };
    // The horizontal axis wins only if it is strictly longer, so (10, 10) is up while (11, -10) is
    // right. On the vertical axis only a positive y means up, so a zero vector ends as down.
    for (const Case c : {Case{{10, 10}, SwipeDirection::up}, Case{{-10, 10}, SwipeDirection::up},
                         Case{{11, -10}, SwipeDirection::right}, Case{{-11, 10}, SwipeDirection::left},
                         Case{{3, -10}, SwipeDirection::down}, Case{{0, 0}, SwipeDirection::down}}) {
        manager->DetectedSwipeDirection(c.d);
        EXPECT_EQ(manager->SwipeDirection, c.expected) << c.d.x << "," << c.d.y;
    }
    // The same rule through a real gesture: y falls from 100 to 40 while x stays put.
    Replay({{0, {100, 100}, true}, {1, {100, 60}, true}, {2, {100, 40}, false}});
    EXPECT_EQ(manager->SwipeDirection, SwipeDirection::down);
}

TEST_F(InputManagerTest, WorldPointIsTheRayHitElseTheFarPlane) {
    auto& cam = Engine::World::Current().CreateObject("Camera");
    cam.SetTag("MainCamera");
    auto* camera = cam.AddComponent<Engine::Camera>();
    camera->FarClip = 100;
    auto& box = Engine::World::Current().CreateObject("Target");
    box.Node().SetPosition({0, 0, 10});
    box.AddComponent<Engine::BoxCollider>();
    Engine::SceneObject* hit = nullptr;
    // The ray through the screen centre runs along z and meets the unit box at its near face, 10 -
    // 0.5 = 9.5.
    const Vector3 onBox = manager->GetWorldPos3D({400, 300}, hit);
    EXPECT_EQ(hit, &box);
    EXPECT_NEAR(onBox.z, 9.5f, 1e-3);
    manager->GameInputLayerMask = 1 << 5;  // the box's layer 0 is not on the mask
    // hit still points at the box from the first call, so a miss has to set it back to null
    // explicitly.
    const Vector3 far = manager->GetWorldPos3D({400, 300}, hit);
    EXPECT_EQ(hit, nullptr);
    EXPECT_NEAR(far.z, 100, 1e-2);
}

TEST_F(InputManagerTest, RestingFingerFollowsTheMovingCamera) {
    auto& cam = Engine::World::Current().CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Engine::Camera>()->FarClip = 50;
    // No release is recorded, so the finger stays down while the camera moves.
    Replay({{0, {400, 300}, true}}, 2);
    ASSERT_TRUE(manager->FingerDown);
    const Vector3 before = manager->FingerWorldPos;
    cam.Node().SetPosition({7, 0, 0});
    // No touch entry arrives in this frame. The world position must be worked out again from the
    // unchanged screen point, and so shifts by the camera's 7 units.
    Frames(1);
    EXPECT_NEAR(manager->FingerWorldPos.x, before.x + 7, 1e-3);
}

TEST_F(InputManagerTest, DraggingATouchedObjectWithAHandler) {
    auto& cam = Engine::World::Current().CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Engine::Camera>();
    auto& box = Engine::World::Current().CreateObject("Crate");
    box.Node().SetPosition({0, 0, 10});
    // Enlarged so that the finger is over the crate at the start of the touch.
    box.Node().SetLocalScale({8, 8, 1});
    box.AddComponent<Engine::BoxCollider>();
    auto* drag = box.AddComponent<Draggable>();
    // The 30 pixel move passes the 16 pixel limit, but because the touched object handles dragging
    // it becomes a drag and no swipe is reported.
    Replay({{0, {400, 300}, true}, {1, {430, 300}, true}, {2, {440, 300}, true}, {3, {440, 300}, false}});
    EXPECT_EQ(events, (std::vector<std::string>{"start", "drag start", "drag end", "end (finger down)"}));
    EXPECT_EQ(drag->starts, 1);
    EXPECT_EQ(drag->moves, 2);
    EXPECT_EQ(drag->ends, 1);
}

TEST_F(InputManagerTest, OpenMenusSwitchOffTheGameActions) {
    manager->SetMenusOverlayVisible(true);
    Replay({{0, {100, 100}, true}, {2, {100, 100}, false}});
    EXPECT_TRUE(events.empty());
    manager->SetMenusOverlayVisible(false);
    Replay({{0, {100, 100}, true}, {2, {100, 100}, false}});
    // Start, tap and touch end: closing the menus brings the game actions back in full.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(InputManagerTest, DisabledInputSilencesTaps) {
    manager->SetInputEnabled(false);
    Replay({{0, {100, 100}, true}, {2, {100, 100}, false}});
    // Even the touch start is missing, so input is cut off before any gesture is recognised.
    EXPECT_TRUE(events.empty());
}

// The input switch (a popup) and the menu overlay are separate reasons: the Game map runs only
// while neither says off, the UI map while input is on.
TEST_F(InputManagerTest, InputSwitchAndMenuOverlayNeverUndoEachOther) {
    struct Step {
        const char* what;
        bool inputEnabled, menusOpen;
        bool game, ui;
    };
    // The steps build on each other and must run in this order. The third is the critical one:
    // closing the last menu must not turn on the Game map while input is off.
    const Step steps[] = {
        {"input off", false, false, false, false},
        {"a menu opens", false, true, false, false},
        {"the last menu closes while input is off", false, false, false, false},
        {"a menu opens again", false, true, false, false},
        {"input on under the open menu", true, true, false, true},
        {"the last menu closes", true, false, true, true},
    };
    const Engine::InputActionMap* game = manager->InputActions()->FindMap("Game");
    const Engine::InputActionMap* ui = manager->InputActions()->FindMap("UI");
    for (const Step& step : steps) {
        // Called only on a real change. Setting the switch again in a menu step could cover up an
        // overlay call that had wrongly changed the maps.
        if (manager->InputEnabled() != step.inputEnabled) manager->SetInputEnabled(step.inputEnabled);
        manager->SetMenusOverlayVisible(step.menusOpen);
        EXPECT_EQ(game->Enabled(), step.game) << step.what;
        EXPECT_EQ(ui->Enabled(), step.ui) << step.what;
    }
    // Deactivating and reactivating the owner runs the manager's enable path, which must respect
    // the switch instead of turning the maps on unconditionally.
    manager->Owner().SetActive(false);
    manager->SetInputEnabled(false);
    manager->Owner().SetActive(true);  // enabling the manager keeps input off
    EXPECT_FALSE(game->Enabled());
    EXPECT_FALSE(ui->Enabled());
}

namespace {

// A menu controller that also handles the back key. The number of visible menus and the answer to
// a back press are set by the test, and presses are counted.
class FakeMenus : public KorVane::Menus::IMenuController, public IBackKeyHandler {
public:
    int menus = 0;
    bool accepts = true;
    int backPresses = 0;
    int CountVisibleMenus() const override { return menus; }
    void CloseAllMenus() override { menus = 0; }
    bool OpenMenu(std::string_view, Engine::SceneNode*, std::function<void()>) override { return false; }
    bool BackPressed() override {
        ++backPresses;
        return accepts;
    }
};

// Stands in for a level director and only counts pause requests. It must be registered with the
// game manager before the back key can reach it.
struct PausingDirector : Engine::Component, KorVane::Gameplay::IGameplayManager {
    int pauseRequests = 0;
    void LoadLevel(int) override {}
    void RestartLevel() override {}
    // Gives its own node, so a caller always gets a valid parent.
    Engine::SceneNode* GetSpawnParent() override { return &Node(); }
    KorVane::Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider&) override { return nullptr; }
    void PauseGameplayRequested() override { ++pauseRequests; }
    KorVane::Helpers::SharedParticleSystem* GetSharedParticleSystem(int) override { return nullptr; }
};

// Wires up the route of the back key: input manager, game manager, fake menus and a director. The
// director is left unregistered, so that a test can choose whether gameplay takes part.
class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Content::Clear();
        // The process id keeps parallel test processes out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("input-back-key-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder.string());
        manager = InputManager::Instance();
        auto& world = Engine::World::Current();
        // Creation hooks wait until EndConstruction, so the game manager is fully attached to its
        // object when they run.
        world.BeginConstruction();
        auto& object = world.CreateObject("GameManager");
        gm = object.AddComponent<KorVane::Gameplay::GameManager>();
        world.EndConstruction({&object});
        auto owned = std::make_unique<FakeMenus>();
        // The raw pointer is taken before ownership moves to the game manager, and is valid only
        // as long as that keeps the controller.
        menus = owned.get();
        gm->SetMenuController(std::move(owned));
        director = world.CreateObject("Director").AddComponent<PausingDirector>();
    }
    void TearDown() override {
        // The world goes first, so that its objects are gone before the data folder they might use
        // is deleted.
        Engine::World::Reset();
        Engine::Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    InputManager* manager = nullptr;
    KorVane::Gameplay::GameManager* gm = nullptr;
    FakeMenus* menus = nullptr;
    PausingDirector* director = nullptr;
};

}  // namespace

TEST_F(BackKeyTest, OpenMenuTakesTheKey) {
    gm->RegisterGameplayManager(*director);
    menus->menus = 1;
    manager->HandleBackKey();
    EXPECT_EQ(menus->backPresses, 1);
    // An open menu has priority: the registered director must not be asked as well.
    EXPECT_EQ(director->pauseRequests, 0);
    EXPECT_FALSE(Engine::World::Current().QuitRequested());
}

TEST_F(BackKeyTest, MenuThatCannotTakeItQuits) {
    menus->menus = 1;
    // A refused back press is not passed on to gameplay but ends in a request to quit.
    menus->accepts = false;
    manager->HandleBackKey();
    EXPECT_TRUE(Engine::World::Current().QuitRequested());
}

TEST_F(BackKeyTest, WithoutMenusTheDirectorPauses) {
    gm->RegisterGameplayManager(*director);
    manager->HandleBackKey();
    EXPECT_EQ(director->pauseRequests, 1);
    // With no menu visible the controller is not even asked, although it would accept.
    EXPECT_EQ(menus->backPresses, 0);
}

TEST_F(BackKeyTest, NothingToRouteToDoesNothing) {
    manager->HandleBackKey();
    EXPECT_EQ(menus->backPresses, 0);
    // The director exists but was never registered, so it must not be found by searching the
    // world.
    EXPECT_EQ(director->pauseRequests, 0);
    EXPECT_FALSE(Engine::World::Current().QuitRequested());
}

TEST_F(BackKeyTest, EscapeKeyReachesTheRouting) {
    gm->RegisterGameplayManager(*director);
    Engine::World::Current().Step(0.1f);  // hooks up
    Engine::World::Current().System<Engine::InputSystem>().QueueKey(ESCAPE, true);
    Engine::World::Current().Step(0.1f);
    // Press and release arrive in separate frames, and together they must cause one pause request,
    // not two.
    Engine::World::Current().System<Engine::InputSystem>().QueueKey(ESCAPE, false);
    Engine::World::Current().Step(0.1f);
    EXPECT_EQ(director->pauseRequests, 1);
}

TEST(InputManagerTrail, SwipeShowsTheTrailAtTheFingerAndHidesItAtTheEnd) {
    Engine::World::Reset();
    Engine::Content::Clear();
    auto& world = Engine::World::Current();
    // The trail child must exist before the manager's creation hook runs, so both are built inside
    // one construction block.
    world.BeginConstruction();
    auto& object = world.CreateObject("InputManager");
    auto* manager = object.AddComponent<InputManager>();
    manager->SwipingTrailVisible = true;
    auto& trailObject = world.CreateObject("Trail", &object.Node());
    // The depth of 5 must survive: following the finger changes x and y only, as the position
    // check below shows.
    trailObject.Node().SetPosition({0, 0, 5});
    auto* trail = trailObject.AddComponent<Engine::TrailRenderer>();
    world.EndConstruction({&object});
    ASSERT_TRUE(manager->SwipingTrailVisible);
    // The trail starts hidden even though the option is on, and only a swipe shows it.
    EXPECT_FALSE(trail->Enabled());
    world.Step(0.1f);

    Engine::InputRecording recording;
    // The move of (50, 20) is about 54 pixels, well over the tap limit. With no release recorded,
    // the swipe is still running when it is checked.
    recording.entries = {{0, {100, 100}, true}, {1, {150, 120}, true}};
    // Passed without a move, so the same recording object can be refilled for the release below.
    Engine::World::Current().System<Engine::InputSystem>().StartReplay(recording);
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_EQ(manager->DragStyle, DragStyle::swiping);
    EXPECT_TRUE(trail->Enabled());
    EXPECT_EQ(trailObject.Node().Position(), Vector3(150, 120, 5));  // no camera: screen point as world x, y
    recording.entries = {{0, {150, 120}, false}};
    Engine::World::Current().System<Engine::InputSystem>().StartReplay(recording);
    for (int i = 0; i < 2; ++i) world.Step(0.1f);
    EXPECT_FALSE(trail->Enabled());
    // Only the trail renderer is switched off, while the manager's own object stays active.
    EXPECT_TRUE(object.ActiveSelf());
    Engine::World::Reset();
}

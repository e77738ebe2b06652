/*
 * Drives the input system from replay files, queued touches and SDL events, and checks the
 * callbacks that reach the actions of the shipped input asset. The fixture resets the world,
 * builds an enabled action set and subscribes a journal to the two Game actions, which turns each
 * callback into a line of text. Tests first hand over input and then step the world, because
 * callbacks fire during a step. Comparing whole journals checks the order of the callbacks as well
 * as their values. The binding path test at the end needs no world and works on parsed paths
 * alone.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AssetRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"

using namespace Engine;

namespace {

// Every callback of the Game map as one line: "Tap started 0.30", "TapPosition performed 100,200".
struct Journal {
    std::vector<std::string> lines;
    // The callbacks behind these handles point at this journal and at the watched action, so a
    // journal must keep its address for as long as it is subscribed.
    std::vector<Subscription> subscriptions;

    // A factory lambda makes the three callbacks, which differ just in the phase word they print.
    // The phase is kept as a bare pointer, which is fine for string literals because they last as
    // long as the program.
    void Watch(InputAction& action) {
        const auto add = [this, &action](const char* phase) {
            return [this, &action, phase](const InputActionContext& c) {
                char text[128];
                // Pass-through actions print their position, the others their duration. %g drops
                // trailing zeros, so 100 prints as "100", while %.2f fixes two decimals, so 0.3
                // prints as "0.30". Expected strings must follow the same formats.
                if (action.Type() == InputActionType::PassThrough)
                    std::snprintf(text, sizeof text, "%s %s %g,%g", action.Name().c_str(), phase,
                                  static_cast<double>(c.ReadVector2().x), static_cast<double>(c.ReadVector2().y));
                else
                    std::snprintf(text, sizeof text, "%s %s %.2f", action.Name().c_str(), phase, c.Duration());
                lines.emplace_back(text);
            };
        };
        subscriptions.push_back(action.Started.SubscribeScoped(add("started")));
        subscriptions.push_back(action.Performed.SubscribeScoped(add("performed")));
        subscriptions.push_back(action.Cancelled.SubscribeScoped(add("cancelled")));
    }
};

class InputTest : public ::testing::Test {
protected:
    // A fatal assertion in here makes gtest skip the test body, so the tests can use tap_ and
    // position_ without null checks.
    void SetUp() override {
        World::Reset();
        AssetRegistry::Clear();
        asset_ = AssetRegistry::Find<InputActionAsset>("InputActions");
        ASSERT_NE(asset_, nullptr);
        set_ = std::make_unique<InputActionSet>(*asset_);
        set_->Enable();
        tap_ = set_->FindAction("Game/Tap");
        position_ = set_->FindAction("Game/TapPosition");
        ASSERT_NE(tap_, nullptr);
        ASSERT_NE(position_, nullptr);
        journal_.Watch(*position_);
        journal_.Watch(*tap_);
    }
    void TearDown() override {
        // The handles are released while the actions still exist, then the set goes. tap_ and
        // position_ are raw pointers obtained from that set and must not be used afterwards.
        journal_.subscriptions.clear();
        set_.reset();
        World::Reset();
        AssetRegistry::Clear();
    }
    // Goes through a real file, so loading is tested along with parsing. Each line of the text
    // holds a frame number, x, y and a flag that is 1 while the finger is down.
    void Replay(const std::string& text) {
        // One file per process: ctest runs the cases of this suite side by side.
        const auto path =
            std::filesystem::temp_directory_path() / ("brakmor_touches_" + std::to_string(::getpid()) + ".txt");
        // The unnamed stream closes at the end of this statement, so the text is fully written
        // before Load opens the file.
        std::ofstream(path) << text;
        InputRecording recording;
        // A failed assertion leaves this helper alone, not the calling test, which then goes on
        // without a replay.
        ASSERT_TRUE(InputRecording::Load(path.string(), recording));
        std::filesystem::remove(path);
        World::Current().System<InputSystem>().StartReplay(std::move(recording));
    }
    // Steps of 0.1 s keep the durations easy to work out: a press held for three frames lasts
    // 0.30.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Current().Step(0.1f);
    }

    // Keeps the asset alive for the sets built from it, even after the registry has been cleared.
    std::shared_ptr<const InputActionAsset> asset_;
    std::unique_ptr<InputActionSet> set_;
    InputAction* tap_ = nullptr;
    InputAction* position_ = nullptr;
    Journal journal_;
};

}  // namespace

TEST_F(InputTest, ShippedAssetHasTheGameAndUiMaps) {
    // The capture has to exist before the set is built, since bindings that cannot be read are
    // logged during construction.
    LogCapture log;
    InputActionSet fresh(*asset_);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_NE(fresh.FindMap("Game"), nullptr);
    ASSERT_NE(fresh.FindMap("UI"), nullptr);
    // An action can be looked up by its bare name as well as with its map in front, as SetUp does
    // with "Game/TapPosition".
    EXPECT_EQ(fresh.FindAction("TapPosition")->Type(), InputActionType::PassThrough);
    EXPECT_EQ(fresh.FindAction("UI/ESC")->Type(), InputActionType::Button);
    EXPECT_NE(fresh.FindAction("UI/Navigate"), nullptr);
    EXPECT_EQ(fresh.FindAction("UI/Nope"), nullptr);
    EXPECT_FALSE(fresh.FindMap("Game")->Enabled());  // a new set starts disabled
}

// The press lands on frame 2 and the release on frame 5, so the cancellation reports 3 x 0.1 =
// 0.30 seconds.
TEST_F(InputTest, TapReplayedFromAFile) {
    Replay(
        "# a short tap\n"
        "2 100 200 1\n"
        "5 100 200 0\n");
    // Frames 0 to 7 run past the last entry at frame 5, so the replay must have ended by itself
    // when it is checked below.
    Frames(8);
    // The position comes before the press, so a handler of the tap can already read where the
    // finger is. The release is at the same place and adds no position line.
    const std::vector<std::string> expected = {"TapPosition performed 100,200", "Tap started 0.00",
                                               "Tap performed 0.00", "Tap cancelled 0.30"};
    EXPECT_EQ(journal_.lines, expected);
    EXPECT_FALSE(World::Current().System<InputSystem>().Replaying());
    EXPECT_FALSE(tap_->IsPressed());
}

TEST_F(InputTest, DragReplayedFromAFile) {
    Replay(
        "0 10 10 1\n"
        "1 30 10 1\n"
        "2 60 20 1\n"
        "3 60 20 1\n"  // no change: nothing fires
        "4 80 20 0\n");
    // Runs frames 0 to 5. The press at frame 0 and the release at frame 4 give the tap 0.40, while
    // the position action's duration is read at frame 5 and has gone on to 0.5 after the release.
    Frames(6);
    const std::vector<std::string> expected = {"TapPosition performed 10,10", "Tap started 0.00",
                                               "Tap performed 0.00",          "TapPosition performed 30,10",
                                               "TapPosition performed 60,20", "TapPosition performed 80,20",
                                               "Tap cancelled 0.40"};
    EXPECT_EQ(journal_.lines, expected);
    // The position action's duration counts from the press.
    EXPECT_NEAR(position_->Duration(), 0.5, 1e-6);
    EXPECT_EQ(position_->ReadVector2(), Vector2(80, 20));
}

// The reader notes in each update whether the tap is pressed. Input queued before a step has to
// show in the update of that same step; handled after the updates, it would give false, true
// instead.
TEST_F(InputTest, CallbacksComeBeforeThePerFrameCallbacks) {
    struct Reader : Component {
        InputAction* tap = nullptr;
        std::vector<bool> seen;
        void OnUpdate() override { seen.push_back(tap->IsPressed()); }
    };
    auto* reader = World::Current().CreateObject("Reader").AddComponent<Reader>();
    reader->tap = tap_;
    World::Current().System<InputSystem>().QueueTouchDown(7, {5, 5});
    World::Current().Step(0.1f);
    // Queued after the first step, so that press and release fall into different frames and the
    // reader sees each state once.
    World::Current().System<InputSystem>().QueueTouchUp(7, {5, 5});
    World::Current().Step(0.1f);
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, DisabledMapsAreSilentAndReenablingChecksTheHeldTouch) {
    set_->FindMap("Game")->Disable();
    World::Current().System<InputSystem>().QueueTouchDown(1, {50, 50});
    Frames(1);
    EXPECT_TRUE(journal_.lines.empty());
    // The next frame notices the finger that is already down and reports it as a new press. Its
    // duration starts at 0.00, not at the 0.10 that has passed since the touch.
    set_->FindMap("Game")->Enable();  // finger still down
    Frames(1);
    const std::vector<std::string> expected = {"TapPosition performed 50,50", "Tap started 0.00", "Tap performed 0.00"};
    EXPECT_EQ(journal_.lines, expected);
    // Disabling mid-touch drops the press without a cancellation; the release then says nothing.
    journal_.lines.clear();
    // Switching the map off and on leaves both actions waiting for a fresh check of the held
    // finger. Disabling the tap alone then leaves just the position action able to report.
    set_->FindMap("Game")->Disable();
    set_->FindMap("Game")->Enable();
    set_->FindAction("Tap")->Disable();
    World::Current().System<InputSystem>().QueueTouchUp(1, {50, 50});
    Frames(1);
    // The space after "Tap" matters: position lines may be in the journal, and "TapPosition" would
    // match without it.
    for (const auto& line : journal_.lines) EXPECT_EQ(line.find("Tap "), std::string::npos) << line;
}

// The set is destroyed from inside one of its own callbacks, while the system is still working
// through the held touch.
TEST_F(InputTest, ACallbackOfTheInitialCheckMayEndTheSet) {
    set_->FindMap("Game")->Disable();
    World::Current().System<InputSystem>().QueueTouchDown(1, {50, 50});
    Frames(1);
    // Enabling does not fire anything at once. The check waits for the next frame, which leaves
    // time to subscribe the callback below.
    set_->FindMap("Game")->Enable();
    const Subscription ender =
        position_->Performed.SubscribeScoped([this](const InputActionContext&) { set_.reset(); });
    // The first frame runs the check and ends the set, and the second shows that the system
    // carries on without it. The finger is still down, yet no tap line follows the position line.
    Frames(2);
    EXPECT_EQ(set_, nullptr);
    EXPECT_EQ(journal_.lines, std::vector<std::string>{"TapPosition performed 50,50"});
}

TEST_F(InputTest, SdlEventsMapOntoTheBindings) {
    InputSystem& input = World::Current().System<InputSystem>();
    // SDL gives finger positions as fractions of the window, while actions report pixels counted
    // from the bottom. On 1000 x 500, x is 0.25 x 1000 = 250 and y is (1 - 0.2) x 500 = 400.
    Application::SetScreenSize(1000, 500);
    Journal ui;
    InputAction* esc = set_->FindAction("UI/ESC");
    ui.Watch(*esc);

    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.2f;  // SDL measures from the top
    input.Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;  // the mouse copy SDL makes of a touch is ignored
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    input.Push(e);
    e = {};
    e.type = SDL_FINGERDOWN;  // a second finger does not count
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.9f;
    input.Push(e);
    Frames(1);
    const std::vector<std::string> expected = {"TapPosition performed 250,400", "Tap started 0.00",
                                               "Tap performed 0.00"};
    EXPECT_EQ(journal_.lines, expected);

    // Both keys are bound to the same action. Down and up of each key are pushed within one frame,
    // and neither the short press nor the second key may be swallowed.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        input.Push(e);
        // The event is reused, so the release carries the same key as the press.
        e.type = SDL_KEYUP;
        input.Push(e);
    }
    Frames(1);
    EXPECT_EQ(ui.lines.size(), 6u);  // started, performed, cancelled for each key
    EXPECT_EQ(ui.lines.front(), "ESC started 0.00");
}

TEST_F(InputTest, RecordingRoundTripsThroughItsText) {
    InputSystem& input = World::Current().System<InputSystem>();
    // Frames are counted from here, starting with 0: down on 0, nothing on 1, move on 2, up on 3
    // and quiet frames 4 to 6.
    input.StartRecording();
    input.QueueTouchDown(1, {10, 20});
    Frames(1);
    Frames(1);
    input.QueueTouchMove(1, {15.5f, 20});
    Frames(1);
    input.QueueTouchUp(1, {15.5f, 20});
    Frames(1);
    Frames(3);  // quiet frames: the recording still ends with the last of them
    const InputRecording recorded = input.StopRecording();
    // Three changes plus a closing entry for frame 6. That one repeats the last position with the
    // finger up, so the length of the recording is kept.
    ASSERT_EQ(recorded.entries.size(), 4u);
    EXPECT_EQ(recorded.entries[1].frame, 2);
    EXPECT_EQ(recorded.entries[3].frame, 6);
    EXPECT_FALSE(recorded.entries[3].down);
    EXPECT_EQ(recorded.entries[3].position, recorded.entries[2].position);
    InputRecording parsed;
    std::string error;
    // The position 15.5 checks that fractions survive being written as text and read back.
    ASSERT_TRUE(InputRecording::Parse(recorded.ToText(), parsed, error)) << error;
    EXPECT_EQ(parsed.entries, recorded.entries);

    // The second line lacks its fourth field. In the next case the frame number falls from 5 to 3.
    // Errors name the line, counted from 1.
    EXPECT_FALSE(InputRecording::Parse("0 1 2 1\n5 1 2\n", parsed, error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_FALSE(InputRecording::Parse("5 1 2 1\n3 1 2 0\n", parsed, error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
}

TEST(InputControls, BindingPaths) {
    using K = InputControl::Kind;
    EXPECT_EQ(InputControl::Parse("<Mouse>/position").kind, K::MousePosition);
    EXPECT_EQ(InputControl::Parse("<Touchscreen>/primaryTouch/press").kind, K::TouchPress);
    EXPECT_EQ(InputControl::Parse("*/{Back}").kind, K::Back);
    // A keyboard path yields the SDL key code along with the kind, so both are compared.
    EXPECT_EQ(InputControl::Parse("<Keyboard>/escape"), (InputControl{K::Key, SDLK_ESCAPE}));
    // A readable path for a gamepad gives Absent, whereas text that cannot be read at all gives
    // None.
    EXPECT_EQ(InputControl::Parse("<Gamepad>/buttonSouth").kind, K::Absent);
    EXPECT_EQ(InputControl::Parse("nonsense").kind, K::None);
    LogCapture log;
    InputActionAsset asset;
    // One map with one button action whose sole binding is unreadable. Building the set must log
    // an error that quotes the path.
    asset.maps.push_back({"M", {{"A", InputActionType::Button, false, {"nonsense"}}}});
    InputActionSet set(asset);
    EXPECT_TRUE(log.Contains("nonsense", LogLevel::Error));
}

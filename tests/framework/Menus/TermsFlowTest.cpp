/*
 * Plays the game's first start in a headless world, from loading the scene to accepting or
 * declining the terms. The fixture installs a builder for the scene "Main", whose game manager
 * gets the shipped menu templates and counts game starts in a member. StartWithTerms loads that
 * scene and waits for the terms screen; the tests then tap its elements and look at menu states,
 * the saved file, the start count and the quit request. A world reset drops the scene builder, so
 * a test that imitates a second start has to install it again.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiPointerFeed.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Input/InputManager.h"
#include "framework/Menus/DialogueMenu.h"
#include "framework/Menus/MenuController.h"
#include "framework/Menus/TermsAndConditionsMenu.h"
#include "framework/UI/IconTextButton.h"
#include "tests/framework/Menus/MenuFixture.h"

namespace KorVane::Tests {
namespace {

using Gameplay::GameManager;
using Menus::DialogueMenu;
using Menus::MenuState;
using Menus::TermsAndConditionsMenu;

// Each name has to be that of a shipped template, as the fixture looks it up by name. The last
// test also demands every one of them from the shipped scene.
const std::vector<std::string> SHIPPED_MENUS = {
    "TermsAndConditionsMenu", "DialogueMenu",      "PauseMenu",           "OptionsMenu",
    "LevelSelectMenu",        "LevelCompleteMenu", "AchievementsListMenu"};

// A first run of the game in a headless world: a first scene with a camera and a game manager
// holding the shipped menu templates, driven by taps on the screen.
class TermsFlowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Has to follow the base SetUp, whose world reset would discard the builder.
        InstallFirstScene();
    }
    void InstallFirstScene() {
        world.SetSceneBuilder([this](Engine::Scene& scene, const std::string& name) {
            if (name != "Main") return false;
            scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
            auto* gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
            // The tests watch the start through the OnGameStart counter below, so the start itself
            // need not lead anywhere.
            gm->StartAction = Gameplay::StartAction::DoNothing;
            for (const std::string& menu : SHIPPED_MENUS) gm->MenuTemplates.push_back(TemplateNamed(menu));
            // The handler holds a pointer to the fixture and counts into its member, so the game
            // manager must not outlive the fixture; TearDown resets the world before that can
            // happen.
            gm->OnGameStart.Subscribe([this] { ++starts; });
            return true;
        });
    }
    void TearDown() override {
        // A test's opener may refer to that test's local variables, which no longer exist at this
        // point.
        Engine::Application::SetUrlOpener({});
        MenuTest::TearDown();
    }

    Menus::MenuController& Stack() {
        // Neither the instance nor the cast is checked, so a scene with a game manager has to be
        // loaded first.
        return *dynamic_cast<Menus::MenuController*>(GameManager::Instance()->MenuController());
    }
    // Starts the game and waits until the terms screen is fully shown.
    TermsAndConditionsMenu* StartWithTerms() {
        if (!world.LoadScene("Main")) return nullptr;
        // The menu is on the stack only after the game manager has had a frame. The result is null
        // if the scene did not load or the menu is not there.
        Step();
        auto* terms = dynamic_cast<TermsAndConditionsMenu*>(Stack().SearchForMenu("TermsAndConditionsMenu"));
        Settle();
        return terms;
    }
    DialogueMenu* Dialogue() { return dynamic_cast<DialogueMenu*>(Stack().SearchForMenu("DialogueMenu")); }
    static bool AcceptEnabled(TermsAndConditionsMenu& terms) { return terms.AcceptButton->Button()->Interactable(); }
    bool Accepted() { return GameManager::Instance()->GameSettings().TermAndConditionsAccepted(); }

    int starts = 0;
};

TEST_F(TermsFlowTest, AcceptingNeedsBothBoxesStartsTheGameAndIsRememberedAtOnce) {
    Engine::LogCapture log;
    TermsAndConditionsMenu* terms = StartWithTerms();
    ASSERT_NE(terms, nullptr);
    // Loading the shipped templates and opening the terms screen must not log a single error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(terms->State, MenuState::Visible);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(GameInputOn());
    EXPECT_FALSE(AcceptEnabled(*terms));

    Tap(*terms->AcceptButton);  // disabled: nothing happens
    EXPECT_EQ(terms->State, MenuState::Visible);

    // Each tap flips a box. The button has to follow both boxes every time: off with one ticked,
    // on with two, off again when the first is cleared, and on once more when it is ticked again.
    Tap(*terms->TermsConditionsCheckBox);
    EXPECT_TRUE(terms->TermsConditionsCheckBox->IsOn());
    EXPECT_FALSE(AcceptEnabled(*terms));
    Tap(*terms->DataPrivacyCheckBox);
    EXPECT_TRUE(AcceptEnabled(*terms));
    Tap(*terms->TermsConditionsCheckBox);
    EXPECT_FALSE(AcceptEnabled(*terms));
    Tap(*terms->TermsConditionsCheckBox);
    EXPECT_TRUE(AcceptEnabled(*terms));

    // Shows that the file does not exist before the tap, so the acceptance must be what writes it.
    EXPECT_FALSE(folder.Exists("game.dat"));
    Tap(*terms->AcceptButton);
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(folder.Exists("game.dat"));  // saved at once, not at the next pause
    EXPECT_EQ(terms->State, MenuState::Closing);
    EXPECT_EQ(starts, 1);  // the start event follows the close
    EXPECT_TRUE(GameInputOn());
    Settle();
    EXPECT_EQ(Stack().CountVisibleMenus(), 0);

    // The next start goes straight on.
    Engine::World::Reset();
    // The reset removed the world's state but not the data folder, so the acceptance can only come
    // from the saved file. The builder and the counter have to be set up anew.
    InstallFirstScene();
    starts = 0;
    ASSERT_TRUE(world.LoadScene("Main"));
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Stack().CountVisibleMenus(), 0);
}

// The same through the input system: a recorded-touch text replayed into the UI.
TEST_F(TermsFlowTest, ReplayedTouchesTickBothBoxesAndAccept) {
    TermsAndConditionsMenu* terms = StartWithTerms();
    ASSERT_NE(terms, nullptr);
    // Connects the input system's pointers to the UI; the replayed touches reach the menu along
    // this way.
    const auto feed = Engine::FeedPointersToUi(Engine::World::Current().System<Engine::InputSystem>(),
                                               world.System<Engine::UiEventSystem>());
    std::string text = "# frame x y down\n";
    long frame = 0;
    for (const Engine::Component* target : std::initializer_list<const Engine::Component*>{
             terms->TermsConditionsCheckBox.Get(), terms->DataPrivacyCheckBox.Get(), terms->AcceptButton.Get()}) {
        const Engine::Vector2 p = CenterOf(*target);
        // A press on one frame, the release on the next, then a free frame. The three targets
        // therefore use frames 0 and 1, 3 and 4, and 6 and 7, and the counter ends at 9.
        for (int down : {1, 0})
            text += std::to_string(frame++) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                    std::to_string(down) + "\n";
        ++frame;
    }
    Engine::InputRecording recording;
    std::string error;
    ASSERT_TRUE(Engine::InputRecording::Parse(text, recording, error)) << error;
    Engine::World::Current().System<Engine::InputSystem>().StartReplay(std::move(recording));
    // 9 + 2 = 11 frames cover the last release at frame 7. They last 0.22 s, less than the 0.5 s
    // closing animation, so the terms menu still exists and can be checked as Closing.
    Step(frame + 2);
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(terms->State, MenuState::Closing);
}

TEST_F(TermsFlowTest, DecliningAsksAndOnlyYesQuits) {
    TermsAndConditionsMenu* terms = StartWithTerms();
    ASSERT_NE(terms, nullptr);
    struct Answer {
        const char* name;
        bool quits;
    };
    // "Yes" has to come last: nothing in the loop clears a quit request, so it would still be set
    // in the passes after it.
    for (const Answer& answer :
         {Answer{"No", false}, Answer{"Cancel", false}, Answer{"back key", false}, Answer{"Yes", true}}) {
        SCOPED_TRACE(answer.name);
        Tap(*terms->DeclineButton);
        DialogueMenu* dialogue = Dialogue();
        ASSERT_NE(dialogue, nullptr);
        // The dialogue has to finish opening first, because a menu that is still opening swallows
        // the back key without closing.
        Settle();
        EXPECT_EQ(dialogue->MessageTextField->Text,
                  "Are you sure you want to reject the Terms & Conditions and Data Privacy Policy?");
        EXPECT_EQ(dialogue->TitleTextField->Text, "Legal Agreement");
        EXPECT_EQ(dialogue->ConfirmButton->Text()->Text, "Yes");
        EXPECT_EQ(dialogue->DeclineButton->Text()->Text, "No");
        EXPECT_EQ(dialogue->CancelButton->Text()->Text, "Cancel");

        // A std::string makes the comparisons below compare text and not pointers.
        const std::string name = answer.name;
        if (name == "No") Tap(*dialogue->DeclineButton);
        if (name == "Cancel") Tap(*dialogue->CancelButton);
        if (name == "back key") Input::InputManager::Instance()->HandleBackKey();
        if (name == "Yes") Tap(*dialogue->ConfirmButton);
        // The dialogue pointer is good only up to the Settle below, which runs the closing to its
        // end. The next pass looks up a new dialogue.
        EXPECT_EQ(dialogue->State, MenuState::Closing);
        Settle();
        EXPECT_EQ(world.QuitRequested(), answer.quits);
        // The answer never touches the terms menu itself: even after "Yes" it stays open and
        // unaccepted, and only the quit request differs.
        EXPECT_EQ(terms->State, MenuState::Visible);
        EXPECT_EQ(Stack().CountVisibleMenus(), 1);
        EXPECT_FALSE(Accepted());
        EXPECT_EQ(starts, 0);
    }
}

TEST_F(TermsFlowTest, BackKeyAndBackgroundTapLeaveTheTermsOpen) {
    TermsAndConditionsMenu* terms = StartWithTerms();
    ASSERT_NE(terms, nullptr);
    // The terms menu is the only one on the stack, so the key goes to it.
    Input::InputManager::Instance()->HandleBackKey();
    Tap(Engine::Vector2{12, 12});  // the dimmed background outside the window
    Step();
    EXPECT_EQ(terms->State, MenuState::Visible);
    EXPECT_FALSE(world.QuitRequested());  // handled, so the application stays
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(starts, 0);
}

TEST_F(TermsFlowTest, HeadingOpensTheTermsPage) {
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them. The lambda refers to a local variable, which
    // is why TearDown clears the opener.
    Engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    TermsAndConditionsMenu* terms = StartWithTerms();
    ASSERT_NE(terms, nullptr);

    // The shipped page opens from the content folder, and holds both texts.
    Tap(*terms->Header);
    ASSERT_EQ(opened.size(), 1u);
    const std::filesystem::path page =
        std::filesystem::absolute(Engine::Content::Root() + "/pages/games-terms.html").lexically_normal();
    EXPECT_EQ(opened[0], "file://" + page.generic_string());
    std::ifstream in(page);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The page is HTML, so the ampersand is searched for in its escaped form.
    EXPECT_NE(text.find("Terms &amp; Conditions"), std::string::npos);
    EXPECT_NE(text.find("Data Privacy Policy"), std::string::npos);

    // A deployment's web address is handed over as it stands; no other place is opened.
    struct Case {
        const char* link;
        bool opens;
    };
    // Refused are a file address, an absolute path, a path that leads out of the content folder
    // and a page that does not exist there.
    for (const Case& c : {Case{"https://games.example/pages/games-terms.html", true}, Case{"file:///etc/passwd", false},
                          Case{"/etc/passwd", false}, Case{"../README.md", false}, Case{"pages/missing.html", false}}) {
        opened.clear();
        terms->TERMS_CONDITIONS_AND_PRIVACY_POLICY_LINK = c.link;
        // A new capture for each case, so that the error of an earlier one is not counted again.
        Engine::LogCapture log;
        terms->OpenLink();
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{}) << c.link;
        // The error must appear exactly when nothing was opened: a refused link is reported and an
        // accepted one logs no such line.
        EXPECT_EQ(log.Contains("neither a web address nor a page shipped", Engine::LogLevel::Error), !c.opens)
            << c.link;
    }
}

// The shipped first scene shows the terms screen through the UI's draw list.
TEST_F(TermsFlowTest, ShippedFirstSceneDrawsTheTermsScreen) {
    // Takes the place of the builder from SetUp, so the scene comes from the shipped content and
    // the start counter is not connected.
    Engine::Content::InstallSceneBuilder();
    Engine::LogCapture log;
    ASSERT_TRUE(world.LoadScene("Main"));
    // 30 frames of 0.02 s cover both the game manager's first frame and the 0.5 s opening.
    Step(30);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    auto* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // The game's own screens are listed too; every framework screen is among them.
    for (const std::string& menu : SHIPPED_MENUS)
        EXPECT_TRUE(std::any_of(gm->MenuTemplates.begin(), gm->MenuTemplates.end(),
                                [&menu](const Engine::TemplateRef& ref) { return ref.name == menu && ref.target; }))
            << menu;
    auto* terms = dynamic_cast<TermsAndConditionsMenu*>(Stack().SearchForMenu("TermsAndConditionsMenu"));
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(terms->State, MenuState::Visible);

    auto& ui = world.System<Engine::UiEventSystem>();
    // Brings the layout up to date before the draw list is read.
    ui.UpdateLayout();
    std::vector<std::string> texts;
    for (const Engine::UiDrawItem& item : ui.Frame().Items())
        if (auto* text = dynamic_cast<Engine::TextField*>(item.graphic)) texts.push_back(text->Text);
    for (const char* wanted : {"Terms & Conditions", "I accept the Terms & Conditions",
                               "I accept the Data Privacy Policy", "Accept", "Decline"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    // The window sits inside the screen.
    const Engine::Vector2 center = CenterOf(*terms->Window);
    // Half of 1280 x 720 is (640, 360); one unit of rounding is allowed.
    EXPECT_NEAR(center.x, 640, 1);
    EXPECT_NEAR(center.y, 360, 1);
}

}  // namespace
}  // namespace KorVane::Tests

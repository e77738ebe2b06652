/*
 * Drives the framework's screens inside a small "Main" scene whose GameManager owns the menu
 * templates, the settings and the menu controller. SetUp loads that scene and runs a step; the
 * tests then open screens by name, through a static Open or through a button, and advance time
 * with Step or Settle. Results are read from the menu, the controller's stack, the settings or the
 * time controller. The manager is reached through its singleton, so nothing here works before the
 * scene has loaded.
 */
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Gameplay/IGameplayManager.h"
#include "framework/Helpers/GameTimeScaleController.h"
#include "framework/Menus/AchievementsListMenu.h"
#include "framework/Menus/LevelCompleteMenu.h"
#include "framework/Menus/LevelSelectMenu.h"
#include "framework/Menus/MenuController.h"
#include "framework/Menus/OptionsMenu.h"
#include "framework/Menus/PauseMenu.h"
#include "framework/Menus/ShowMenuButton.h"
#include "framework/Menus/SoundAndMusicSettings.h"
#include "tests/framework/Menus/MenuFixture.h"

namespace KorVane::Tests {

// Registers as the level director and counts restarts.
class RestartCountingDirector : public Engine::Component, public Gameplay::IGameplayManager {
    BRAKMOR_REFLECTED(RestartCountingDirector, Engine::Component)
public:
    int restarts = 0;
    // Registers without a null check, so a GameManager must already exist when this component is
    // created.
    void OnCreate() override { Gameplay::GameManager::Instance()->RegisterGameplayManager(*this); }
    void OnDestroy() override {
        // The manager may already be gone when the scene is torn down, hence the check that
        // OnCreate does without.
        if (auto* gm = Gameplay::GameManager::Instance()) gm->UnregisterGameplayManager(*this);
    }
    void LoadLevel(int) override {}
    // Only counts and touches no menu, so when the pause menu closes after a restart, that is the
    // menu's own doing.
    void RestartLevel() override { ++restarts; }
    Engine::SceneNode* GetSpawnParent() override { return &Node(); }
    Combat::Fragments::FragmentsStorage* GetFragmentsParent(Engine::Collider&) override { return nullptr; }
    void PauseGameplayRequested() override {}
    Helpers::SharedParticleSystem* GetSharedParticleSystem(int) override { return nullptr; }
};
BRAKMOR_REFLECT(RestartCountingDirector) {}

namespace {

using Gameplay::GameManager;
using Menus::MenuState;

class FrameworkScreensTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        world.SetSceneBuilder([](Engine::Scene& scene, const std::string& name) {
            // Refuses every other scene name, so only "Main" can be built.
            if (name != "Main") return false;
            scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
            auto* gm = scene.CreateObject("GameManager").AddComponent<GameManager>();
            gm->StartAction = Gameplay::StartAction::DoNothing;
            gm->GameSettings().SetTermAndConditionsAccepted(true);
            // Registers the screens before SetUp runs its first step. A menu that is to be opened
            // by name in these tests needs its template in this list.
            for (const char* menu : {"DialogueMenu", "PauseMenu", "OptionsMenu", "LevelSelectMenu", "LevelCompleteMenu",
                                     "AchievementsListMenu"})
                gm->MenuTemplates.push_back(TemplateNamed(menu));
            return true;
        });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // GameManager.
        ASSERT_TRUE(world.LoadScene("Main"));
        Step();
    }
    // Looks the controller up on each call and relies on the manager's controller being the
    // concrete MenuController, whose stack queries the tests use.
    Menus::MenuController& Stack() {
        return *dynamic_cast<Menus::MenuController*>(GameManager::Instance()->MenuController());
    }
    Gameplay::GameSettings& Settings() { return GameManager::Instance()->GameSettings(); }
};

TEST_F(FrameworkScreensTest, EveryScreenOpensFromItsTemplateAndClosesWithTheBackKey) {
    for (const char* name :
         {"PauseMenu", "OptionsMenu", "LevelSelectMenu", "LevelCompleteMenu", "AchievementsListMenu"}) {
        SCOPED_TRACE(name);
        Engine::LogCapture log;
        // Held as a Ref because the menu is destroyed during the loop: the reference then turns
        // empty, which is checked below and which a raw pointer could not show.
        Engine::Ref<Menus::Menu> menu = Stack().OpenMenu(name, nullptr);
        ASSERT_TRUE(menu);
        Settle();
        // Goes through the lines instead of counting them, so that a failure prints the text of
        // the logged error.
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
        EXPECT_EQ(menu->State, MenuState::Visible);
        EXPECT_TRUE(Stack().BackPressed());
        Settle();
        EXPECT_FALSE(menu);
        // An empty stack also means that the next screen starts from the same state as this one.
        EXPECT_EQ(Stack().CountVisibleMenus(), 0);
    }
}

TEST_F(FrameworkScreensTest, PauseMenuPausesWhileShownAndRestartsOnlyWithADirector) {
    Menus::PauseMenu* pause = Menus::PauseMenu::Open(nullptr);
    ASSERT_NE(pause, nullptr);
    auto* time = Helpers::GameTimeScaleController::Instance();
    // The game is paused by Open itself, before any frame has run.
    EXPECT_TRUE(time->GamePaused());
    Settle();  // the window animates on unscaled time
    EXPECT_EQ(pause->State, MenuState::Visible);

    pause->RestartLevelButtonClicked();  // no director: ignored
    EXPECT_EQ(pause->State, MenuState::Visible);

    auto* director = world.CreateObject("Director").AddComponent<RestartCountingDirector>();
    Tap(*pause->RestartLevelButton);
    EXPECT_EQ(director->restarts, 1);
    EXPECT_EQ(pause->State, MenuState::Closing);
    // Time resumes as soon as closing begins, not when the window has finished animating.
    EXPECT_FALSE(time->GamePaused());
    Settle();

    // Opens the menu again and takes the new pointer, since the first one has been closed and
    // settled away.
    pause = Menus::PauseMenu::Open(nullptr);
    Settle();
    Tap(*pause->ExitButton);
    // Exit swaps the screens at once: level select is found and the pause menu is off the stack
    // without a further step.
    EXPECT_NE(Stack().SearchForMenu("LevelSelectMenu"), nullptr);
    EXPECT_EQ(Stack().SearchForMenu("PauseMenu"), nullptr);
}

TEST_F(FrameworkScreensTest, SettingsPanelShowsAndWritesTheSettings) {
    // Set before the panel opens, so the checks below show that it reads the settings when it
    // appears. The volume is tiny but not zero, yet it must already count as off.
    Settings().SetMusicVolume(0.0005f);
    Settings().SetVibrationOn(false);
    Menus::OptionsMenu* options = Menus::OptionsMenu::Open(nullptr);
    ASSERT_NE(options, nullptr);
    auto* panel = options->Owner().GetComponentInChildren<Menus::SoundAndMusicSettings>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->MusicVolumeSlider->Value(), 0.0005f);
    EXPECT_TRUE(panel->MusicVolumeOffImage->Owner().ActiveSelf());
    EXPECT_FALSE(panel->SoundVolumeOffImage->Owner().ActiveSelf());
    EXPECT_FALSE(panel->VibrationToggle->IsOn());

    struct Case {
        float volume;
        bool off;
    };
    // The limit is inclusive: 0.001 still shows the off image and 0.0011 does not. The cases
    // alternate, so each has to flip the image from the state left by the previous one.
    for (const Case c : {Case{0.001f, true}, Case{0.0011f, false}, Case{0.0f, true}, Case{0.7f, false}}) {
        SCOPED_TRACE(c.volume);
        panel->SoundVolumeSlider->SetValue(c.volume);
        EXPECT_FLOAT_EQ(Settings().SoundVolume(), c.volume);
        EXPECT_EQ(panel->SoundVolumeOffImage->Owner().ActiveSelf(), c.off);
    }
    Settle();
    Tap(*panel->VibrationToggle);
    EXPECT_TRUE(Settings().VibrationOn());

    // Shown again, it reads the settings afresh.
    Settings().SetSoundVolume(0.25f);
    panel->Owner().SetActive(false);
    panel->Owner().SetActive(true);
    EXPECT_FLOAT_EQ(panel->SoundVolumeSlider->Value(), 0.25f);
}

// Three achievements whose views are 100, 120 and 100 high.
class ThreeAchievements : public Menus::IAchievementsList {
public:
    std::vector<std::string> calls;
    int AchievementCount() const override { return 3; }
    void InitializeView(Engine::SceneObject& view, int index) override {
        calls.push_back("init " + std::to_string(index));
        // The height is known only after this call, so the list has to initialise a view before it
        // can place the next one.
        view.GetComponent<Engine::LayoutRect>()->SetSizeDelta({400, index == 1 ? 120.0f : 100.0f});
    }
    void UpdateView(Engine::SceneObject&) override { calls.push_back("update"); }
};

TEST_F(FrameworkScreensTest, AchievementsListStacksTheViewsBelowTheHeader) {
    ThreeAchievements achievements;
    Menus::AchievementsListMenu::SetAchievements(&achievements);
    // Registers a bare view at run time, anchored and pivoted at the top centre, so its y position
    // is the negative distance from the top of the content.
    Engine::TemplateRef view;
    view.name = "TestAchievementView";
    view.target = &Engine::Templates::Add(
        "TestAchievementView",
        {{"name", "View"},
         {"components",
          {{{"type", "LayoutRect"}, {"AnchorMin", {0.5, 1}}, {"AnchorMax", {0.5, 1}}, {"Pivot", {0.5, 1}}}}}});
    Menus::AchievementsListMenu* list = Menus::AchievementsListMenu::Open(nullptr);
    ASSERT_NE(list, nullptr);
    // The header height and the view template are set between Open and the first step, because the
    // layout made on that frame depends on both.
    list->Header->SetSizeDelta({0, 50});
    list->AchievementViewTemplate = view;
    EXPECT_EQ(achievements.calls, std::vector<std::string>{});  // nothing to update on the first show
    Step();                                                     // the views are made on the first frame
    ASSERT_EQ(list->ViewCount(), 3);
    std::vector<float> ys;
    for (Engine::SceneNode* child : list->Content->Node().Children())
        if (child->Owner().Name() == "View")
            ys.push_back(child->Owner().GetComponent<Engine::LayoutRect>()->AnchoredPosition().y);
    // Each view is followed by a gap of 10. The first starts below the 50 high header, the second
    // at 50 + 100 + 10 = 160, the third at 160 + 120 + 10 = 290.
    EXPECT_EQ(ys, (std::vector<float>{-50, -160, -290}));
    // The last view gets its gap too: 290 + 100 + 10 = 400.
    EXPECT_FLOAT_EQ(list->Content->Size().y, 400);

    Settle();
    list->Close();
    Settle();
    // Drops the first list's calls. The reopened menu makes its views anew, so it needs the
    // template again and the record starts with fresh init calls.
    achievements.calls.clear();
    list = Menus::AchievementsListMenu::Open(nullptr);
    list->AchievementViewTemplate = view;
    Step();
    list->Show();  // views exist now: each refreshes
    EXPECT_EQ(achievements.calls,
              (std::vector<std::string>{"init 0", "init 1", "init 2", "update", "update", "update"}));
    // The menu class keeps a pointer to the local object above, so it is cleared before that
    // object goes out of scope.
    Menus::AchievementsListMenu::SetAchievements(nullptr);
}

TEST_F(FrameworkScreensTest, LevelCompleteSunBeamZoomsInAndTurnsWithoutEnd) {
    auto* menu = Menus::LevelCompleteMenu::Open(nullptr);
    ASSERT_NE(menu, nullptr);
    Engine::CanvasGroup* beam = menu->SunBeamAnimation.Get();
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->Alpha, 0);
    // Start values, read before any frame: invisible and enlarged to 1.8.
    EXPECT_FLOAT_EQ(beam->Node().LocalScale().x, 1.8f);
    Engine::Time::SetTimeScale(0);  // the animation runs on unscaled time
    Step(50);                       // 1 s
    EXPECT_NEAR(beam->Alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(beam->Node().LocalScale().x, 1, 1e-5f);
    // The beam turns by -10 degrees a second, and -10 reads as 350 in the range of Euler angles.
    EXPECT_NEAR(beam->Node().LocalRotation().EulerAngles().z, 350, 0.05f);
    Step(50);
    // After two seconds it has turned by -20 degrees, so the rotation goes on after the zoom has
    // reached its end.
    EXPECT_NEAR(beam->Node().LocalRotation().EulerAngles().z, 340, 0.05f);

    menu->Close();
    // 30 steps are 0.6 s. The time scale is still 0, so closing must run on unscaled time as well.
    Step(30);
    EXPECT_FALSE(Stack().SearchForMenu("LevelCompleteMenu"));
}

TEST_F(FrameworkScreensTest, ShowMenuButtonOpensItsMenuByName) {
    auto& object = world.CreateObject("Options Button");
    auto* button = object.AddComponent<Engine::Button>();
    auto* show = object.AddComponent<Menus::ShowMenuButton>();
    show->MenuName = "OptionsMenu";
    // Running it by hand makes the component take up the name assigned above, before the click is
    // raised.
    show->OnCreate();  // the name is set after creation here; a scene sets it before
    button->OnClick.Invoke();
    EXPECT_NE(Stack().SearchForMenu("OptionsMenu"), nullptr);
    // Capturing starts after the successful opening, so the warning can only come from the unknown
    // name.
    Engine::LogCapture log;
    show->ShowMenu("Nope");
    EXPECT_TRUE(log.Contains("could not be opened", Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace KorVane::Tests

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/InputRecording.h"
#include "engine/math/Vector2.h"

namespace Engine {
class SceneObject;
}  // namespace Engine
namespace KorVane::Combat::Weapons {
class Weapon;
class WeaponSelectButton;
}  // namespace KorVane::Combat::Weapons

namespace Brakmor {
class GameplayManager;
class NPC;
}  // namespace Brakmor

namespace Brakmor::Tests {

// Plays the shipped game in this process as the executable runs it headless with a fixed
// delta: it looks at the screen (enemies in the camera's view, the heat of its weapons, the
// buttons on screen) and touches it through the input system, the way real touches arrive, so
// the input recording of a run replays it in the executable.
class ScriptedPlayer {
public:
    static constexpr float FIXED_DT = 0.02f;

    // Starts the game as `brakmor --headless --level <level> --fixed-dt 0.02` does, saving in
    // `dataDir`, and records the touches from the first frame.
    // drawn: every frame goes through the renderer (its null backend), as a windowed run's does.
    ScriptedPlayer(const std::string& dataDir, int level, bool drawn = false);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // One frame: look, touch, step the world.
    void Frame();
    // Frames until `done` holds (checked before each), at most `limit`; whether it held.
    bool PlayUntil(const std::function<bool()>& done, long limit);

    // Held: no firing, so the enemies win (a loss on purpose).
    void HoldFire(bool hold) { holdFire_ = hold; }
    // The screens of the ads stand-in are answered as a player would: the consent question by
    // agreeing, a full-screen ad by its close button once its countdown ends.
    int ConsentAnswers() const { return consentAnswers_; }
    int AdsClosed() const { return adsClosed_; }
    // Taps the middle of a control over the next two frames; false when it is not laid out on screen.
    bool Tap(const Engine::SceneObject& control);
    bool Tapping() const { return tapFrames_ > 0; }

    // Whether the first scene loaded.
    bool Started() const { return started_; }
    long Frames() const { return frames_; }
    GameplayManager* Director() const;
    // Lifts the finger and ends the recording: the touches of the run, as `--input` reads them.
    Engine::InputRecording FinishRecording();

private:
    struct Target {
        NPC* npc = nullptr;
        Engine::Vector2 screen;
        // Not found to be out of reach of the shots lately.
        bool seen = false;
    };
    // Only what is drawn is looked at: nothing here may query the physics world or lay out the UI
    // before the game does, or the replay of the touches would play another game.
    std::vector<Target> EnemiesInView() const;
    // Over a weapon button or the banner, where a touch would not fire.
    bool OverAButton(Engine::Vector2 screen) const;
    std::optional<Target> ChooseTarget(const std::vector<Target>& inView);
    KorVane::Combat::Weapons::WeaponSelectButton* ChooseWeapon(const NPC& target) const;
    void Fight();
    // Taps what a consent form or a full-screen ad on screen asks for; whether one was on screen.
    bool AnswerAdScreens();
    void Press(Engine::Vector2 at);
    void MoveTo(Engine::Vector2 at);
    void Lift();

    bool started_ = false;
    long frames_ = 0;
    bool down_ = false;
    Engine::Vector2 finger_;
    Engine::Ref<NPC> target_;
    struct Hidden {
        NPC* npc;
        long until;
    };
    std::vector<Hidden> hidden_;
    Engine::Ref<NPC> progressOf_;
    float progressHealth_ = 0;
    long framesWithoutEffect_ = 0;
    // Frames left of a weapon button tap (press, then release) before firing resumes.
    int tapFrames_ = 0;
    Engine::Vector2 tapAt_;
    // Waiting for the selected weapon to cool after it got too hot.
    Engine::Ref<KorVane::Combat::Weapons::Weapon> cooling_;
    bool holdFire_ = false;
    int consentAnswers_ = 0;
    int adsClosed_ = 0;
    std::vector<Engine::Subscription> pointerFeed_;
};

}  // namespace Brakmor::Tests

/*
 * Plays the game with one simulated finger, choosing the touches for each frame from what the
 * camera shows. Frame is the heart: it first finishes a pending tap, then answers ad or consent
 * screens, then holds fire or fights, and at last steps the world so that the queued touches take
 * effect. Fight picks an enemy, then a weapon, and turns the outcome into a press, a move or a
 * lift. State carried between frames covers the finger, the current target, enemies set aside for
 * a while and the weapon being cooled; times are counted in stepped frames, not seconds.
 */
#include "tests/game/Playthrough/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/ads/AdPlaceholder.h"
#include "engine/ads/ConsentFormScreen.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiPointerFeed.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Gameplay/GameManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/Player/Player.h"

namespace Brakmor::Tests {

using KorVane::Combat::Weapons::Weapon;
using KorVane::Combat::Weapons::WeaponSelectButton;

namespace {
// The one touch id used here, so down_ and finger_ describe the whole touch state.
constexpr long long FINGER = 0;
// Too hot to keep firing: lift, or take the other weapon, before it overheats.
constexpr float HOT_SHARE = 0.8f;
// Cool enough to fire again.
constexpr float COOL_SHARE = 0.5f;
// How far the target may drift from under the finger before the finger follows it.
constexpr float FOLLOW_PIXELS = 6;
// Enemies this close to the screen's edge are not aimed at: the finger would slip off.
constexpr float EDGE_PIXELS = 8;
// Nor this close to a button.
constexpr float BUTTON_MARGIN = 12;
// Firing this long at an enemy without hurting it: something stands in the way.
constexpr long FRAMES_WITHOUT_EFFECT = 100;
// How long such an enemy is left for others.
constexpr long FRAMES_LEFT_ALONE = 300;

// Asked for at each call, so no reference is kept across the world resets in the constructor and
// destructor.
Engine::InputSystem& Input() { return Engine::World::Current().System<Engine::InputSystem>(); }
Engine::UiEventSystem& Ui() { return Engine::World::Current().System<Engine::UiEventSystem>(); }

// Whole pixels: a finger is not more precise, and the recording stays short.
Engine::Vector2 Pixel(Engine::Vector2 p) { return {std::round(p.x), std::round(p.y)}; }

// The middle of a control on screen.
std::optional<Engine::Vector2> ScreenCentre(const Engine::SceneObject& object) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle. Without a
    // LayoutRect there is no place to touch, and Tap reports false.
    const auto* rect = object.GetComponent<Engine::LayoutRect>();
    if (!rect) return std::nullopt;
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return Pixel({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
}

// Heat as a share of MAX_HEAT, the scale HOT_SHARE and COOL_SHARE are measured on.
float HeatShare(const Weapon& weapon) { return weapon.WeaponTemperature() / Weapon::MAX_HEAT; }

// The limit itself is excluded: a weapon at exactly 0.8 is not usable, which matches Fight
// starting to cool at that same value.
bool Usable(const Weapon& weapon) { return !weapon.IsWeaponHot() && HeatShare(weapon) < HOT_SHARE; }
}  // namespace

// The order matters: the data path is set before the preferences are reloaded, and the recording
// starts before the scene is loaded so that it covers the first frame. A failed load does not
// throw; it shows in Started().
ScriptedPlayer::ScriptedPlayer(const std::string& dataDir, int level, bool drawn) {
    using namespace Engine;
    // As the executable starts a headless run with a fixed delta.
    World::Reset();
    Application::SetHeadless(!drawn);
    Application::SetPersistentDataPath(dataDir);
    Preferences::Reload();
    World& world = World::Current();
    pointerFeed_ = FeedPointersToUi(Input(), Ui());
    Content::InstallSceneBuilder();
    KorVane::Gameplay::GameManager::SetStartLevelOverride(level);
    Application::SetPlaying(true);
    Random::SetSimulatedClock(true);
    Input().StartRecording();
    started_ = world.LoadScene("Main");
}

// Quit comes before Save so that preferences changed while quitting are still written. The pointer
// subscriptions are dropped before the world whose systems they connect is reset.
ScriptedPlayer::~ScriptedPlayer() {
    using namespace Engine;
    World::Current().Quit();
    Preferences::Save();
    pointerFeed_.clear();
    Application::SetPlaying(false);
    World::Reset();
    Random::SetSimulatedClock(false);
}

GameplayManager* ScriptedPlayer::Director() const { return GameplayManager::Instance(); }

Engine::InputRecording ScriptedPlayer::FinishRecording() {
    // A lift is only queued, so one more frame is stepped to let the input system take it before
    // the recording stops. That frame counts in frames_ like the others.
    if (down_) {
        Lift();
        Engine::World::Current().Step(FIXED_DT);
        ++frames_;
    }
    return Input().StopRecording();
}

// Press and MoveTo hand over to each other when the finger is not in the state they need, so a
// touch gets one down before its moves and callers may use either. The hand-over cannot loop, as
// down_ decides it and does not change on the way.
void ScriptedPlayer::Press(Engine::Vector2 at) {
    at = Pixel(at);
    if (down_) return MoveTo(at);
    Input().QueueTouchDown(FINGER, at);
    down_ = true;
    finger_ = at;
}

void ScriptedPlayer::MoveTo(Engine::Vector2 at) {
    at = Pixel(at);
    if (!down_) return Press(at);
    // Compared after rounding, so a drift within the same pixel queues nothing.
    if (at == finger_) return;
    Input().QueueTouchMove(FINGER, at);
    finger_ = at;
}

// Harmless when the finger is already up, which lets callers lift without checking. The up event
// is sent where the finger last was.
void ScriptedPlayer::Lift() {
    if (!down_) return;
    Input().QueueTouchUp(FINGER, finger_);
    down_ = false;
}

// Lists living enemies of the current cell that a finger could be put on. With no camera, director
// or active cell the list is empty, and Fight then lifts the finger.
std::vector<ScriptedPlayer::Target> ScriptedPlayer::EnemiesInView() const {
    std::vector<Target> out;
    GameplayManager* director = Director();
    const Engine::Camera* camera = Engine::Camera::Main();
    LevelGeneration::Cell* cell = director ? director->CurrentCell() : nullptr;
    if (!camera || !cell || !cell->IsActive()) return out;
    for (const auto& ref : cell->NPCs()) {
        NPC* npc = ref.Get();
        if (!npc || !npc->IsAlive() || npc->NPCTeam != KorVane::Combat::Teams::RelationshipState::Enemy) continue;
        const Engine::Vector3 s = camera->WorldToScreenPoint(npc->GetBounds().center);
        // A depth of zero or less means the point is not in front of the camera, where its x and y
        // would be meaningless as a place to touch.
        if (s.z <= 0 || s.x < EDGE_PIXELS || s.y < EDGE_PIXELS || s.x > camera->PixelWidth() - EDGE_PIXELS ||
            s.y > camera->PixelHeight() - EDGE_PIXELS)
            continue;
        const Engine::Vector2 screen = Pixel({s.x, s.y});
        // Behind a button the finger would press the button.
        if (OverAButton(screen)) continue;
        const auto hidden = std::find_if(hidden_.begin(), hidden_.end(), [&](const Hidden& h) { return h.npc == npc; });
        // An enemy set aside stays in the list but counts as unseen until frames_ has passed its
        // mark. Expired entries may linger in hidden_, so the mark is compared here too.
        out.push_back({npc, screen, hidden == hidden_.end() || hidden->until < frames_});
    }
    return out;
}

bool ScriptedPlayer::OverAButton(Engine::Vector2 screen) const {
    // The banner takes the touches on its strip too.
    if (const auto* ads = KorVane::Ads::AdsManager::Instance(); ads && ads->IsBannerVisible() && ads->BannerView()) {
        const Engine::BannerAd& banner = *ads->BannerView();
        const float height = banner.GetHeightInPixels() + BUTTON_MARGIN;
        const float screenHeight = static_cast<float>(Engine::Application::ScreenHeight());
        // Screen y grows upwards: a bottom banner covers the low values, one elsewhere is treated
        // as lying along the top.
        if (banner.Position() == Engine::BannerPosition::Bottom ? screen.y <= height : screen.y >= screenHeight - height)
            return true;
    }
    const GameplayManager* director = Director();
    if (!director) return false;
    for (const auto& ref : director->WeaponSelectButtons) {
        const WeaponSelectButton* b = ref.Get();
        if (!b || !b->Owner().ActiveInHierarchy()) continue;
        if (const auto* rect = b->Owner().GetComponent<Engine::LayoutRect>()) {
            Engine::Vector3 c[4];
            rect->GetWorldCorners(c);
            if (screen.x >= c[0].x - BUTTON_MARGIN && screen.x <= c[2].x + BUTTON_MARGIN &&
                screen.y >= c[0].y - BUTTON_MARGIN && screen.y <= c[2].y + BUTTON_MARGIN)
                return true;
        }
    }
    return false;
}

// Keeps the last target where possible, since switching between enemies would spread the damage.
// Otherwise the lowest danger score wins, and the winner is remembered in target_ for the next
// frame.
std::optional<ScriptedPlayer::Target> ScriptedPlayer::ChooseTarget(const std::vector<Target>& inView) {
    if (inView.empty()) return std::nullopt;
    const bool anySeen = std::any_of(inView.begin(), inView.end(), [](const Target& t) { return t.seen; });
    // Stay on the one being shot at while it is in view (and not hidden when others are not).
    for (const Target& t : inView)
        if (t.npc == target_.Get() && (t.seen || !anySeen)) return t;
    const Player* player = Director() ? Director()->GetPlayer() : nullptr;
    const Engine::Vector3 from = player ? player->GetAttackPosition() : Engine::Vector3{};
    // The most dangerous first (firing at the helicopter), then the nearest.
    const auto danger = [&](const Target& t) {
        const bool firing = t.npc->IsShooting() && player && t.npc->Target() == static_cast<const IAttackable*>(player);
        // The weights form tiers that distance rarely crosses. A visible enemy firing from 200
        // units away scores 40,000, a quiet one 10 units away 1,000,100, so the firing one goes
        // first. Squared distance decides within a tier up to 1,000 units; enemies set aside start
        // at 100 million.
        return (t.seen ? 0.0f : 1e8f) + (firing ? 0.0f : 1e6f) + (t.npc->Node().Position() - from).SqrMagnitude();
    };
    const Target* best = &inView.front();
    for (const Target& t : inView)
        if (danger(t) < danger(*best)) best = &t;
    target_ = best->npc;
    return *best;
}

// Picks the button to fire with, which may be the one already selected; null when there is no
// director or no weapon on offer. It only chooses: Fight does the tapping.
WeaponSelectButton* ScriptedPlayer::ChooseWeapon(const NPC& target) const {
    GameplayManager* director = Director();
    if (!director) return nullptr;
    WeaponSelectButton* selected = WeaponSelectButton::SelectedButton();
    std::vector<WeaponSelectButton*> buttons;
    for (const auto& ref : director->WeaponSelectButtons)
        if (WeaponSelectButton* b = ref.Get(); b && b->Weapon && b->Owner().ActiveInHierarchy()) buttons.push_back(b);
    // Rockets break armour and buildings; people fall to either: keep firing what is selected
    // at them. Whatever is coolest when every choice is too hot.
    const bool armour = target.GetNPCType() != NPCType::Human;
    const auto fits = [&](const WeaponSelectButton* b) { return !armour || b->Weapon->ProjectileIsRocket(); };
    WeaponSelectButton* best = selected && selected->Weapon && Usable(*selected->Weapon) ? selected : nullptr;
    // A usable selected weapon gives way only to a usable one that fits the target when it does
    // not fit itself. Against a human everything fits, so there is no needless switching; against
    // armour, a selected gun stays if no rocket weapon is usable.
    for (WeaponSelectButton* b : buttons)
        if (Usable(*b->Weapon) && fits(b) && !(best && fits(best))) best = b;
    // Reached when the selected weapon is too hot and no usable weapon fits. Fit no longer counts
    // here, and the first button wins a tie.
    if (!best)
        for (WeaponSelectButton* b : buttons)
            if (!best || HeatShare(*b->Weapon) < HeatShare(*best->Weapon)) best = b;
    return best;
}

void ScriptedPlayer::Fight() {
    GameplayManager* director = Director();
    const Player* player = director ? director->GetPlayer() : nullptr;
    // Forgetting the target makes the choice start afresh once the player can act again.
    if (!director || director->IsGameOver() || !player || player->IsAnimating()) {
        target_.Reset();
        return Lift();
    }
    const std::vector<Target> inView = EnemiesInView();
    const std::optional<Target> target = ChooseTarget(inView);
    if (!target) return Lift();

    WeaponSelectButton* selected = WeaponSelectButton::SelectedButton();
    WeaponSelectButton* wanted = ChooseWeapon(*target->npc);
    // Tap lifts the finger now and uses the next two frames, so firing must not go on in this one.
    // If the button has no place on screen, Tap fails and the selected weapon is used.
    if (wanted && wanted != selected && Tap(wanted->Owner())) return;
    const Weapon* weapon = selected ? selected->Weapon.Get() : nullptr;
    if (!weapon) return Lift();
    // Shots that do not hurt it are stopped by something in between: leave it for a while.
    const float health = target->npc->Health ? target->npc->Health->CurrentHealth() : 0.0f;
    // A new enemy or a drop in health restarts the count. Frames with the finger up are not
    // counted, so cooling pauses do not make an enemy look unreachable.
    if (target->npc != progressOf_.Get() || health < progressHealth_) {
        progressOf_ = target->npc;
        progressHealth_ = health;
        framesWithoutEffect_ = 0;
    } else if (down_ && ++framesWithoutEffect_ > FRAMES_WITHOUT_EFFECT) {
        // Drops any earlier entry for this enemy along with the expired ones, so each enemy has at
        // most one entry. Set aside at frame 1000, it is marked until 1300 and counts as seen
        // again from 1301.
        hidden_.erase(std::remove_if(hidden_.begin(), hidden_.end(),
                                     [&](const Hidden& h) { return h.npc == target->npc || h.until < frames_; }),
                      hidden_.end());
        hidden_.push_back({target->npc, frames_ + FRAMES_LEFT_ALONE});
        progressOf_.Reset();
        target_.Reset();
        return;
    }
    // Let it cool rather than overheat it; a weapon taken up while another cools is judged afresh.
    if (cooling_.Get() != weapon) cooling_.Reset();
    // Two limits keep the finger from flickering around one: firing stops at 0.8 and resumes at
    // 0.5, so a weapon at 0.6 keeps firing while heating up but waits while cooling down.
    if (HeatShare(*weapon) >= HOT_SHARE || weapon->IsWeaponHot()) cooling_ = selected->Weapon;
    if (cooling_ && HeatShare(*weapon) <= COOL_SHARE && !weapon->IsWeaponHot()) cooling_.Reset();
    if (cooling_) return Lift();
    if (!down_ || Engine::Vector2::Distance(finger_, target->screen) > FOLLOW_PIXELS)
        down_ ? MoveTo(target->screen) : Press(target->screen);
}

// Returns true whenever such a screen is up, even if nothing could be tapped, so that Frame does
// not fight underneath it.
bool ScriptedPlayer::AnswerAdScreens() {
    using namespace Engine;
    World& world = World::Current();
    const auto buttonNamed = [](const SceneObject& root, std::string_view name) -> Button* {
        std::vector<Button*> buttons;
        root.GetComponentsInChildren(buttons);
        for (Button* b : buttons)
            if (b->Owner().Name() == name && b->Owner().ActiveInHierarchy()) return b;
        return nullptr;
    };
    // A full-screen ad lies above everything, the consent question above the game.
    if (const AdPlaceholder* ad = world.FindActive<AdPlaceholder>()) {
        Lift();
        // While the ad cannot be closed yet, the frame is spent waiting with the finger up.
        if (!ad->CanClose()) return true;
        // Counts taps that were set up, not ads seen to vanish. The two tap frames run before this
        // method is asked again, so one tap is counted once.
        if (const Button* close = buttonNamed(ad->Owner(), "CloseButton"); close && Tap(close->Owner())) ++adsClosed_;
        return true;
    }
    if (const ConsentFormScreen* form = world.FindActive<ConsentFormScreen>()) {
        Lift();
        if (const Button* agree = buttonNamed(form->Owner(), "AgreeButton"); agree && Tap(agree->Owner()))
            ++consentAnswers_;
        return true;
    }
    return false;
}

// Only sets the tap up; Frame carries it out. The position is worked out first, so a failure
// leaves the finger untouched. Calling it again before the tap is over replaces the pending one.
bool ScriptedPlayer::Tap(const Engine::SceneObject& control) {
    const std::optional<Engine::Vector2> at = ScreenCentre(control);
    if (!at) return false;
    Lift();
    tapAt_ = *at;
    tapFrames_ = 2;
    return true;
}

void ScriptedPlayer::Frame() {
    // A tap goes before all other decisions, or they could move the finger between its press and
    // release. Set up in frame 10, it presses in 11, lifts in 12, and frame 13 decides anew.
    if (tapFrames_ == 2) {
        Press(tapAt_);
        --tapFrames_;
    } else if (tapFrames_ == 1) {
        Lift();
        --tapFrames_;
    } else if (AnswerAdScreens()) {
        target_.Reset();
    } else if (holdFire_) {
        target_.Reset();
        Lift();
    } else {
        Fight();
    }
    Engine::World::Current().Step(FIXED_DT);
    ++frames_;
}

// The check after the loop catches a condition met by the very last frame. With a limit of 0 no
// frame is played and done is asked once.
bool ScriptedPlayer::PlayUntil(const std::function<bool()>& done, long limit) {
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

}  // namespace Brakmor::Tests

/*
 * Collects raw input in a queue and turns it into state changes and callbacks once a frame.
 * BeginFrame first adds the replay events that are due, then runs the pending initial checks on
 * the state as the last frame left it, processes the queue in order and records the result.
 * Process writes each change into state_ before it calls Notify, because the actions are handed
 * that state. Callbacks may end action sets, so the code around them works on collected lists and
 * checks that their members are still live.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputActionSet.h"

namespace Engine {

// With a screen 1080 high, y 100 becomes 980. If the height is not positive there is nothing to
// flip against and y passes through unchanged.
Vector2 InputSystem::FromSdl(float x, float y) const {
    const int height = Application::ScreenHeight();
    return {x, height > 0 ? static_cast<float>(height) - y : y};
}

void InputSystem::Push(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. They are dropped here, and for buttons
            // and the wheel below, because the finger events already carry the touch and it would
            // count twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                QueueMouseMove(FromSdl(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            // Other buttons must be dropped here: QueueMouseButton clamps its argument, so -1
            // would turn into a left click.
            if (b >= 0)
                QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                 FromSdl(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touches as fractions from the top left, so y is flipped before scaling:
            // 0.25 on a screen 1000 high becomes 750.
            const Vector2 p{e.tfinger.x * static_cast<float>(Application::ScreenWidth()),
                            (1 - e.tfinger.y) * static_cast<float>(Application::ScreenHeight())};
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                QueueTouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                QueueTouchMove(id, p);
            else
                QueueTouchUp(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; skipping the repeats gives one
            // notification per press.
            if (!e.key.repeat) QueueKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        default: break;
    }
}

void InputSystem::QueueMouseMove(Vector2 p) { queue_.push_back({Raw::Type::MouseMove, p}); }
void InputSystem::QueueMouseButton(int button, bool down, Vector2 p) {
    // Process uses this code as an index into the three mouse buttons, so the clamp keeps it
    // within the array.
    queue_.push_back({Raw::Type::MouseButton, p, std::clamp(button, 0, 2), down});
}
void InputSystem::QueueScroll(Vector2 delta) { queue_.push_back({Raw::Type::Scroll, delta}); }
void InputSystem::QueueTouchDown(long long f, Vector2 p) { queue_.push_back({Raw::Type::TouchDown, p, 0, true, f}); }
void InputSystem::QueueTouchMove(long long f, Vector2 p) { queue_.push_back({Raw::Type::TouchMove, p, 0, true, f}); }
void InputSystem::QueueTouchUp(long long f, Vector2 p) { queue_.push_back({Raw::Type::TouchUp, p, 0, false, f}); }
void InputSystem::QueueKey(int key, bool down) { queue_.push_back({Raw::Type::Key, {}, key, down}); }

namespace {
// Compares addresses and does not read through wanted, so it can be asked about an action that
// went away with its set.
bool IsLive(const InputAction* wanted) {
    for (InputActionSet* set : InputActionSet::Live())
        for (const auto& map : set->Maps())
            for (const auto& action : map->Actions())
                if (action.get() == wanted) return true;
    return false;
}
}  // namespace

void InputSystem::BeginFrame() {
    const double now = Time::UnscaledNow();
    FeedReplay();
    // Actions enabled since the last frame look at the controls as they are.
    // A callback may end a set (or any other): collect first, and look each one up again.
    std::vector<InputAction*> pending;
    for (InputActionSet* set : InputActionSet::Live())
        for (const auto& map : set->Maps())
            for (const auto& action : map->Actions())
                if (action->InitialCheckPending()) pending.push_back(action.get());
    for (InputAction* action : pending)
        if (IsLive(action)) action->CheckInitialState(state_, now);
    // The queue is emptied before processing, so an event queued by a callback in the loop below
    // waits for the next frame and does not disturb the iteration.
    auto events = std::exchange(queue_, {});
    for (const Raw& e : events) Process(e, now);
    Record();
}

// Calls ControlChanged on the actions bound to one control, set by set. The bound actions of a set
// are gathered before any of them runs, and after each callback the set is looked up again; if it
// has ended, the rest of its actions are skipped.
void InputSystem::Notify(InputControl::Kind kind, int key, double now) {
    const auto sets = InputActionSet::Live();  // a callback may end a set
    const auto alive = [](InputActionSet* s) {
        const auto& live = InputActionSet::Live();
        return std::find(live.begin(), live.end(), s) != live.end();
    };
    for (InputActionSet* set : sets) {
        if (!alive(set)) continue;
        std::vector<InputAction*> bound;
        for (const auto& map : set->Maps())
            for (const auto& action : map->Actions())
                if (action->BindsTo(kind, key)) bound.push_back(action.get());
        for (InputAction* action : bound) {
            action->ControlChanged(state_, kind, key, now);
            if (!alive(set)) break;
        }
    }
}

// Tells the actions of each live set about a press whatever they are bound to, where Notify picks
// only those bound to the control. Process calls it after storing the press and before notifying
// the button itself.
void InputSystem::PointerPressed(InputControl::Kind position, double now) {
    for (InputActionSet* set : InputActionSet::Live())
        for (const auto& map : set->Maps())
            for (const auto& action : map->Actions()) action->PointerPressed(position, now);
}

void InputSystem::Process(const Raw& e, double now) {
    using K = InputControl::Kind;
    switch (e.type) {
        case Raw::Type::MouseMove:
            state_.mousePosition = e.position;
            state_.mouseSeen = true;
            Notify(K::MousePosition, 0, now);
            PointerChanged.Invoke(MOUSE_POINTER, e.position, state_.mouseButtons[0]);
            break;
        case Raw::Type::MouseButton: {
            // A button event at a new place is first handled as a move, so listeners know the
            // position before the press. With the mouse at (10, 10), a press at (50, 20) reports a
            // move there with the old button state, then the press.
            if (!state_.mouseSeen || !(state_.mousePosition == e.position))
                Process({Raw::Type::MouseMove, e.position}, now);
            state_.mouseButtons[e.code] = e.down;
            if (e.code == 0 && e.down) PointerPressed(K::MousePosition, now);
            Notify(e.code == 0 ? K::MouseLeft : e.code == 1 ? K::MouseRight : K::MouseMiddle, 0, now);
            if (e.code == 0) PointerChanged.Invoke(MOUSE_POINTER, e.position, e.down);
            break;
        }
        case Raw::Type::Scroll:
            // A scroll is a momentary delta with no release event of its own. Notifying once with
            // the delta and once with zero returns the control to rest, so two wheel events in a
            // frame arrive as two separate pulses.
            state_.scroll = e.position;
            Notify(K::MouseScroll, 0, now);
            state_.scroll = {};
            Notify(K::MouseScroll, 0, now);
            break;
        case Raw::Type::TouchDown:
            if (state_.touchDown) break;  // only the first touch counts
            primaryFinger_ = e.finger;
            state_.touchPosition = e.position;
            state_.touchSeen = true;
            // Position goes out while touchDown is still false, so actions bound to it have the
            // new place before the press arrives.
            Notify(K::TouchPosition, 0, now);
            state_.touchDown = true;
            PointerPressed(K::TouchPosition, now);
            Notify(K::TouchPress, 0, now);
            PointerChanged.Invoke(TOUCH_POINTER, e.position, true);
            break;
        case Raw::Type::TouchMove:
            // Moves of other fingers are ignored. A second finger still held when the first lifts
            // does not take over; the next TouchDown picks the new primary.
            if (!state_.touchDown || e.finger != primaryFinger_) break;
            state_.touchPosition = e.position;
            Notify(K::TouchPosition, 0, now);
            PointerChanged.Invoke(TOUCH_POINTER, e.position, true);
            break;
        case Raw::Type::TouchUp:
            if (!state_.touchDown || e.finger != primaryFinger_) break;
            // A lift at a new place updates the position first, so release callbacks see where the
            // finger left the screen.
            if (!(state_.touchPosition == e.position)) {
                state_.touchPosition = e.position;
                Notify(K::TouchPosition, 0, now);
            }
            state_.touchDown = false;
            Notify(K::TouchPress, 0, now);
            PointerChanged.Invoke(TOUCH_POINTER, e.position, false);
            // A lifted touch no longer exists as a pointer, so the feed drops it after the
            // release; the mouse is not removed this way.
            PointerRemoved.Invoke(TOUCH_POINTER);
            break;
        case Raw::Type::Key:
            if (e.down)
                state_.keysDown.insert(e.code);
            else
                state_.keysDown.erase(e.code);
            // One key can drive several controls: Escape notifies Key, then Back, then Cancel.
            Notify(K::Key, e.code, now);
            if (e.code == SDLK_AC_BACK || e.code == SDLK_ESCAPE) Notify(K::Back, 0, now);
            if (e.code == SDLK_RETURN) Notify(K::Submit, 0, now);
            if (e.code == SDLK_ESCAPE) Notify(K::Cancel, 0, now);
            break;
    }
}

void InputSystem::StartReplay(InputRecording recording) {
    replay_ = std::move(recording);
    replayNext_ = 0;
    replayFrame_ = 0;
    // FeedReplay queues only differences from the previous entry, so the comparison starts from
    // the touch as it is now.
    replayDown_ = state_.touchDown;
    replayPosition_ = state_.touchPosition;
}

void InputSystem::StopReplay() { replay_.reset(); }

// Takes the entries due by this frame and queues an event where the touch changed. Entries down at
// frame 3, moved at 5 and up at 8 give a TouchDown, a TouchMove and a TouchUp on those frames. An
// entry that is up while the touch is already up queues nothing and only updates the position to
// compare with.
void InputSystem::FeedReplay() {
    if (!replay_) return;
    const auto& entries = replay_->entries;
    constexpr long long finger = -1;  // not a finger SDL reports
    while (replayNext_ < entries.size() && entries[replayNext_].frame <= replayFrame_) {
        const InputRecordingEntry& e = entries[replayNext_++];
        const bool moved = !(e.position == replayPosition_);
        if (e.down && !replayDown_)
            QueueTouchDown(finger, e.position);
        else if (e.down && moved)
            QueueTouchMove(finger, e.position);
        else if (!e.down && replayDown_)
            QueueTouchUp(finger, e.position);
        replayDown_ = e.down;
        replayPosition_ = e.position;
    }
    ++replayFrame_;
    // The replay ends in the same call that takes its last entry, so Replaying() is already false
    // while that frame's events are dispatched. An empty recording ends on its first frame.
    if (replayNext_ >= entries.size()) replay_.reset();
}

void InputSystem::StartRecording() {
    recording_ = InputRecording{};
    recordFrame_ = 0;
}

// Gives an empty recording when none was running.
InputRecording InputSystem::StopRecording() {
    InputRecording out = recording_.value_or(InputRecording{});
    // Closed with the state of its last frame: quiet frames write nothing, and without it a
    // replay would not know how long the session went on after the last touch.
    if (!out.entries.empty() && recordFrame_ > 0 && out.entries.back().frame < recordFrame_ - 1) {
        InputRecordingEntry last = out.entries.back();
        // recordFrame_ is the number of the next frame, so the last one is one less: after 100
        // frames with the last change at 40, an entry for frame 99 is added.
        last.frame = recordFrame_ - 1;
        out.entries.push_back(last);
    }
    recording_.reset();
    return out;
}

void InputSystem::Record() {
    if (!recording_) return;
    const bool touch = state_.touchSeen;
    // The frame number advances before the early return below, so frames without any pointer still
    // count and later entries keep their timing. Once a touch has been seen it is recorded in
    // place of the mouse.
    InputRecordingEntry e{recordFrame_++, touch ? state_.touchPosition : state_.mousePosition,
                          touch ? state_.touchDown : state_.mouseButtons[0]};
    auto& list = recording_->entries;
    if (!touch && !state_.mouseSeen) return;
    // Only changes are stored; a frame without an entry means the previous one still holds.
    if (list.empty() || list.back().position != e.position || list.back().down != e.down) list.push_back(e);
}

}  // namespace Engine

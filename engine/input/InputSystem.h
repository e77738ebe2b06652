#pragma once
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace Engine {

// Turns device events into action callbacks. Events are queued as they arrive (the main loop
// passes SDL's events; tests and replays queue their own) and dispatched in BeginFrame, in
// order, before any component callback of the frame. Positions are screen pixels with the
// origin at the bottom left (SDL's are flipped with Application's screen height, and its
// normalised touch positions scaled by the screen size); only the first touch counts.
//
// The pointer feed (PointerChanged, PointerRemoved) reports the mouse as pointer 0 and the
// primary touch as pointer 1, for the UI event system.
class InputSystem : public EngineSystem {
public:
    static constexpr int MOUSE_POINTER = 0;
    static constexpr int TOUCH_POINTER = 1;

    int Order() const override { return -100; }
    void BeginFrame() override;

    void Push(const SDL_Event& event);
    void QueueMouseMove(Vector2 position);
    // button 0 left, 1 right, 2 middle.
    void QueueMouseButton(int button, bool down, Vector2 position);
    void QueueScroll(Vector2 delta);
    void QueueTouchDown(long long finger, Vector2 position);
    void QueueTouchMove(long long finger, Vector2 position);
    void QueueTouchUp(long long finger, Vector2 position);
    void QueueKey(int sdlKey, bool down);

    const InputState& State() const { return state_; }

    // Replays a recording as the primary touch, one entry per frame number counted from the
    // next frame (0); afterwards the touch stays as the last entry left it.
    void StartReplay(InputRecording recording);
    void StopReplay();
    bool Replaying() const { return replay_.has_value(); }
    // Records the primary pointer (touch, else mouse) from the next frame on.
    void StartRecording();
    // Ends with an entry at the last recorded frame, so the recording keeps its length.
    InputRecording StopRecording();
    bool Recording() const { return recording_.has_value(); }

    Event<int, Vector2, bool> PointerChanged;
    Event<int> PointerRemoved;

private:
    struct Raw {
        enum class Type { MouseMove, MouseButton, Scroll, TouchDown, TouchMove, TouchUp, Key } type;
        Vector2 position;
        int code = 0;
        bool down = false;
        long long finger = 0;
    };
    void Process(const Raw& e, double now);
    void Notify(InputControl::Kind kind, int key, double now);
    void PointerPressed(InputControl::Kind position, double now);
    void FeedReplay();
    void Record();
    Vector2 FromSdl(float x, float y) const;

    std::vector<Raw> queue_;
    InputState state_;
    long long primaryFinger_ = 0;

    std::optional<InputRecording> replay_;
    size_t replayNext_ = 0;
    long replayFrame_ = 0;
    bool replayDown_ = false;
    Vector2 replayPosition_;

    std::optional<InputRecording> recording_;
    long recordFrame_ = 0;
};

}  // namespace Engine

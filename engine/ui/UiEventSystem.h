#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiFrame.h"

namespace Engine {

class CanvasBatch;
class SceneObject;

// Lays out and draws the canvases every frame and routes pointers to UI objects.
//
// Pointers are reported by the input module (tests report them directly) in screen pixels
// with the origin at the bottom-left; each report is handled at once: the top-most raycast
// target under the pointer (canvas sorting order, then hierarchy order; canvas groups that do
// not block touches are passed through) becomes the hovered object, and enter, exit, press,
// release, click and drag events go to the handler interfaces of PointerHandlers.h.
class UiEventSystem : public EngineSystem {
public:
    // Draws into the renderer's canvas batch before the renderer runs.
    static constexpr int ORDER = 900;
    int Order() const override { return ORDER; }
    void Render() override;

    // A pointer's position and whether it is down. A pointer first seen pressed is pressed
    // where it is first reported.
    void SubmitPointer(int pointerId, Vector2 screen, bool down);
    // The pointer is gone (a lifted touch): a press still held ends without a click, and the
    // hovered objects get their exit.
    void RemovePointer(int pointerId);
    // Whether that pointer, where it was last reported, is over a raycast target.
    bool IsPointerOverUI(int pointerId);
    // Whether any known pointer is.
    bool IsPointerOverUI();

    // Off: reports are ignored, held presses and drags end, hovered objects get their exit.
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return inputEnabled_; }
    // Pixels a pressed pointer must move before a drag starts.
    float DragThreshold = 10;

    // The object of the top-most raycast target under the screen point, or null.
    SceneObject* Raycast(Vector2 screen);

    // The control selected by the last press (none when the press hit no control).
    SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);

    // Lays out every canvas and lists what it draws.
    void UpdateLayout();
    // Lays out and appends every canvas's draws to the batch.
    void Draw(CanvasBatch& batch);
    const UiFrame& Frame() const { return frame_; }

private:
    struct Pointer {
        int id = 0;
        Vector2 position;
        bool down = false;
        std::vector<Ref<SceneObject>> hovered;  // the hit object and its parents
        Ref<SceneObject> press;                 // took the press (down or click handler)
        Ref<SceneObject> click;                 // click handler found at the press
        Ref<SceneObject> drag;                  // drag handler found at the press
        Vector2 pressPosition;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    Pointer& PointerFor(int id);
    PointerEvent EventFor(const Pointer& p, SceneObject* hovered, Vector2 delta) const;
    void UpdateHover(Pointer& p, SceneObject* target, const PointerEvent& e);
    void Press(Pointer& p, SceneObject* target, PointerEvent& e);
    void Move(Pointer& p, PointerEvent& e);
    void Release(Pointer& p, SceneObject* target, PointerEvent& e, bool allowClick);

    UiFrame frame_;
    std::vector<Pointer> pointers_;
    Ref<SceneObject> selected_;
    bool inputEnabled_ = true;
};

}  // namespace Engine

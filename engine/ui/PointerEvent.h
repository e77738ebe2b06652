#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class SceneObject;

// What a pointer handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    // Movement since the pointer's previous report.
    Vector2 delta;
    Vector2 pressPosition;
    // The object under the pointer now (the hit graphic's object), if any.
    Ref<SceneObject> hovered;
    // The object that took the press, if any.
    Ref<SceneObject> pressed;
    bool dragging = false;
};

}  // namespace Engine

#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Canvas;
class LayoutRect;
class SceneNode;

// Conversions between screen pixels (origin bottom-left) and UI spaces.
struct UiSpace {
    // The point in `node`'s local plane (z = 0) under the screen point. Screen overlays map
    // directly; world-space canvases cast the canvas camera's ray onto the plane. False when
    // there is no camera or the plane faces away or lies behind it.
    static bool ScreenToLocal(const SceneNode& node, const Canvas* canvas, Vector2 screen, Vector2& local);
    // The same for a LayoutRect, with the canvas found above it.
    static bool ScreenToLocal(const LayoutRect& rect, Vector2 screen, Vector2& local);
    // A world point of a UI element as a screen point (z: depth; overlays give z = 0).
    static Vector3 WorldToScreen(const Canvas* canvas, Vector3 world);
};

}  // namespace Engine

#pragma once
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Canvas;
class LayoutRect;
}  // namespace Engine

// Screen placement and sizing of layout rects. Corners run bottom-left, top-left,
// top-right, bottom-right; screen points go through the parent canvas's camera (none for a
// screen overlay, whose world space is screen pixels).
class LayoutRectExtensions {
public:
    enum class VisibleOnScreen : std::uint8_t { no = 0, partially = 1, fully = 2 };

    static Engine::Rect GetWorldRect(const Engine::LayoutRect& rect);
    static Engine::Vector3 ScreenToWorldPoint(const Engine::LayoutRect& rect, Engine::Vector2 screenPoint);
    static Engine::Vector2 WorldToScreenPoint(const Engine::LayoutRect& rect, Engine::Vector3 worldPoint);
    static Engine::Rect GetScreenRect(const Engine::LayoutRect& rect, const Engine::Canvas* parentCanvas);
    static int CountCornersVisibleOnScreen(const Engine::LayoutRect& rect);
    static VisibleOnScreen GetVisibleOnScreen(const Engine::LayoutRect& rect);
    static bool IsFullyVisibleOnScreen(const Engine::LayoutRect& rect);
    static bool IsPartiallyVisibleOnScreen(const Engine::LayoutRect& rect);
    static bool WorldSpaceOverlaps(const Engine::LayoutRect& rect, const Engine::LayoutRect& other);

    // Around the pivot.
    static void SetSize(Engine::LayoutRect& rect, Engine::Vector2 newSize);
    static void SetWidth(Engine::LayoutRect& rect, float width);
    static void SetHeight(Engine::LayoutRect& rect, float height);
    // Moves the node so that the named corner lands on the position (z kept).
    static void SetBottomLeftPosition(Engine::LayoutRect& rect, Engine::Vector2 position);
    static void SetTopLeftPosition(Engine::LayoutRect& rect, Engine::Vector2 position);
    static void SetBottomRightPosition(Engine::LayoutRect& rect, Engine::Vector2 position);
    static void SetRightTopPosition(Engine::LayoutRect& rect, Engine::Vector2 position);

private:
    static const Engine::Canvas* CanvasOf(const Engine::LayoutRect& rect);
};

/*
 * Converts layout rects between world and screen space, judges how much of a rect is on the
 * screen, and resizes or places rects relative to their pivot. The screen queries find the canvas
 * above the rect, take its camera, project world corners and compare the result with a screen rect
 * that starts at 0, 0. The resizing and placing half needs no canvas or camera and works only on
 * the rect's offsets, size, pivot and local position.
 */
#include "framework/Helpers/Extensions/LayoutRectExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Helpers/Extensions/RectExtensions.h"

using Engine::LayoutRect;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// A missing canvas and a canvas without a camera both end up as a null camera, which ToScreen
// answers by passing world x and y through.
const Engine::Camera* CameraOf(const Engine::Canvas* canvas) { return canvas ? canvas->EventCamera() : nullptr; }

Vector2 ToScreen(const Engine::Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// With non-negative width and height.
Rect Normalised(Rect r) {
    // The origin moves while the width is still negative, so the order matters: x 10 with width -4
    // becomes x 6 with width 4.
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return r;
}

Rect Screen() {
    return {0, 0, static_cast<float>(Engine::Application::ScreenWidth()),
            static_cast<float>(Engine::Application::ScreenHeight())};
}

}  // namespace

const Engine::Canvas* LayoutRectExtensions::CanvasOf(const LayoutRect& rect) {
    return rect.Owner().GetComponentInParent<Engine::Canvas>(true);
}

Rect LayoutRectExtensions::GetWorldRect(const LayoutRect& rect) {
    // Only the bottom-left and top-right corners are used, so a rect rotated by half a turn yields
    // negative sides; WorldSpaceOverlaps normalises them before comparing.
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

Vector3 LayoutRectExtensions::ScreenToWorldPoint(const LayoutRect& rect, Vector2 screenPoint) {
    const Engine::Camera* camera = CameraOf(CanvasOf(rect));
    if (!camera) return {screenPoint.x, screenPoint.y, 0};
    // Where the ray through the screen point meets the rect's plane.
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const Vector3 normal = rect.Node().Forward();
    const float facing = Vector3::Dot(ray.direction, normal);
    // The ray runs parallel to the rect's plane and the division below would be by zero, so the
    // point is returned as if there were no camera.
    if (facing == 0) return {screenPoint.x, screenPoint.y, 0};
    // Distance to the plane along its normal, stretched by how obliquely the ray meets it: a plane
    // 10 units away with a facing of 0.5 is hit after 20 units.
    const float distance = Vector3::Dot(rect.Node().Position() - ray.origin, normal) / facing;
    return ray.GetPoint(distance);
}

Vector2 LayoutRectExtensions::WorldToScreenPoint(const LayoutRect& rect, Vector3 worldPoint) {
    return ToScreen(CameraOf(CanvasOf(rect)), worldPoint);
}

// A null canvas is allowed and means that no camera is applied. The sides can be negative, so
// overlap tests normalise the result first.
Rect LayoutRectExtensions::GetScreenRect(const LayoutRect& rect, const Engine::Canvas* parentCanvas) {
    const Engine::Camera* camera = CameraOf(parentCanvas);
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Vector2 a = ToScreen(camera, corners[0]);
    const Vector2 b = ToScreen(camera, corners[2]);
    return Rect::MinMaxRect(a.x, a.y, b.x, b.y);
}

// Zero does not prove that the rect is off the screen: one that is larger than the screen can
// cover it with all four corners outside.
int LayoutRectExtensions::CountCornersVisibleOnScreen(const LayoutRect& rect) {
    const Engine::Canvas* canvas = CanvasOf(rect);
    if (!rect.Owner().ActiveInHierarchy() || !canvas) return 0;
    const Engine::Camera* camera = CameraOf(canvas);
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Rect screen = Screen();
    int visible = 0;
    for (const Vector3& corner : corners)
        if (screen.Contains(ToScreen(camera, corner))) ++visible;
    return visible;
}

LayoutRectExtensions::VisibleOnScreen LayoutRectExtensions::GetVisibleOnScreen(const LayoutRect& rect) {
    const Engine::Canvas* canvas = CanvasOf(rect);
    if (!rect.Owner().ActiveInHierarchy() || !canvas) return VisibleOnScreen::no;
    const Rect r = GetScreenRect(rect, canvas);
    const Rect s = Screen();
    if (!Normalised(r).Overlaps(s)) return VisibleOnScreen::no;
    if (RectExtensions::Contains(s, r)) return VisibleOnScreen::fully;
    const float w = s.width, h = s.height;
    // A rect that sticks out at two opposite edges but lies within the other axis counts as fully
    // visible. On a 1920 x 1080 screen, x 100 to 500 with y -50 to 1200 is fully; a rect reaching
    // past all four edges is only partially.
    if ((r.XMin() > 0 && r.XMax() < w && r.YMin() < 0 && r.YMax() > h) ||
        (r.YMin() > 0 && r.YMax() < h && r.XMin() < 0 && r.XMax() > w))
        return VisibleOnScreen::fully;
    return VisibleOnScreen::partially;
}

bool LayoutRectExtensions::IsFullyVisibleOnScreen(const LayoutRect& rect) {
    return GetVisibleOnScreen(rect) == VisibleOnScreen::fully;
}

bool LayoutRectExtensions::IsPartiallyVisibleOnScreen(const LayoutRect& rect) {
    const Engine::Canvas* canvas = CanvasOf(rect);
    if (!rect.Owner().ActiveInHierarchy() || !canvas) return false;
    // True for a fully visible rect as well, so this is not the same as GetVisibleOnScreen
    // returning partially.
    return Normalised(GetScreenRect(rect, canvas)).Overlaps(Screen());
}

bool LayoutRectExtensions::WorldSpaceOverlaps(const LayoutRect& rect, const LayoutRect& other) {
    return Normalised(GetWorldRect(rect)).Overlaps(Normalised(GetWorldRect(other)));
}

void LayoutRectExtensions::SetSize(LayoutRect& rect, Vector2 newSize) {
    // The growth is shared out by the pivot, which therefore stays in place: going from width 100
    // to 140 with pivot x 0.25 moves the left offset by -10 and the right one by +30.
    const Vector2 d = newSize - rect.Size();
    const Vector2 pivot = rect.Pivot();
    const Vector2 offsetMin = rect.OffsetMin();
    const Vector2 offsetMax = rect.OffsetMax();
    rect.SetOffsetMin({offsetMin.x - d.x * pivot.x, offsetMin.y - d.y * pivot.y});
    rect.SetOffsetMax({offsetMax.x + d.x * (1 - pivot.x), offsetMax.y + d.y * (1 - pivot.y)});
}

// The current height is passed back in, so its difference is 0 and the vertical offsets do not
// change.
void LayoutRectExtensions::SetWidth(LayoutRect& rect, float width) { SetSize(rect, {width, rect.Size().y}); }

void LayoutRectExtensions::SetHeight(LayoutRect& rect, float height) { SetSize(rect, {rect.Size().x, height}); }

namespace {
void PlaceCorner(LayoutRect& rect, Vector2 position, bool left, bool bottom) {
    const Vector2 size = rect.Size();
    const Vector2 pivot = rect.Pivot();
    // The node sits at the pivot, so the corner is converted to a pivot position: with width 200
    // and pivot x 0.5, a left edge wanted at 50 puts the node at 150, a right edge at -50. The
    // position is in the parent's local space, and the rect's own scale and rotation are not taken
    // into account.
    const float x = left ? position.x + pivot.x * size.x : position.x - (1 - pivot.x) * size.x;
    const float y = bottom ? position.y + pivot.y * size.y : position.y - (1 - pivot.y) * size.y;
    rect.Node().SetLocalPosition({x, y, rect.Node().LocalPosition().z});
}
}  // namespace

void LayoutRectExtensions::SetBottomLeftPosition(LayoutRect& rect, Vector2 position) {
    PlaceCorner(rect, position, true, true);
}
void LayoutRectExtensions::SetTopLeftPosition(LayoutRect& rect, Vector2 position) {
    PlaceCorner(rect, position, true, false);
}
void LayoutRectExtensions::SetBottomRightPosition(LayoutRect& rect, Vector2 position) {
    PlaceCorner(rect, position, false, true);
}
void LayoutRectExtensions::SetRightTopPosition(LayoutRect& rect, Vector2 position) {
    PlaceCorner(rect, position, false, false);
}

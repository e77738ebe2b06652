/*
 * Converts between screen and UI points along two paths. Without a canvas, or on an overlay, world
 * x and y already are screen pixels, so only the node's own transform applies; otherwise the
 * canvas's event camera does the projection.
 */
#include "engine/ui/UiSpace.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiLookup.h"

namespace Engine {

bool UiSpace::ScreenToLocal(const SceneNode& node, const Canvas* canvas, Vector2 screen, Vector2& local) {
    const Matrix4x4 toLocal = node.WorldToLocal();
    if (!canvas || canvas->EffectiveRenderMode() == CanvasRenderMode::ScreenOverlay) {
        const Vector3 p = toLocal.MultiplyPoint3x4({screen.x, screen.y, 0});
        local = {p.x, p.y};
        return true;
    }
    Camera* camera = canvas->EventCamera();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    // The direction goes through the vector transform, which leaves out the translation the origin
    // needs.
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    if (std::fabs(d.z) < 1e-8f) return false;
    // Solves z = 0 along the ray: o.z = -5 and d.z = 2 give t = 2.5. A negative t would be behind
    // the origin.
    const float t = -o.z / d.z;
    if (t < 0) return false;
    local = {o.x + d.x * t, o.y + d.y * t};
    return true;
}

bool UiSpace::ScreenToLocal(const LayoutRect& rect, Vector2 screen, Vector2& local) {
    rect.RefreshLayout();
    return ScreenToLocal(rect.Node(), FindComponentInParents<Canvas>(rect.Owner()), screen, local);
}

Vector3 UiSpace::WorldToScreen(const Canvas* canvas, Vector3 world) {
    if (!canvas || canvas->EffectiveRenderMode() == CanvasRenderMode::ScreenOverlay) return {world.x, world.y, 0};
    Camera* camera = canvas->EventCamera();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace Engine

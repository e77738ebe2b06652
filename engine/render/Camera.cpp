/*
 * Converts points between world, viewport and screen space and keeps track of the cameras that
 * exist. World points go through the view and projection matrices to viewport fractions, then
 * through PixelRect to pixels; the inverse path is computed directly from the field of view or
 * orthographic size. In both directions z stays the distance along the camera's forward axis, so a
 * converted point can be converted back. Constructors and destructors maintain a registry, which
 * the static lookups filter for usable cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace Engine {

BRAKMOR_REFLECT(Camera) {
    type.Field("FieldOfView", &Camera::FieldOfView)
        .Field("NearClip", &Camera::NearClip)
        .Field("FarClip", &Camera::FarClip)
        .Field("Viewport", &Camera::Viewport)
        .Field("Background", &Camera::Background)
        .Field("ClearMode", &Camera::ClearMode)
        .Field("Depth", &Camera::Depth)
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("CullingMask", &Camera::CullingMask);
}

namespace {
// Holds plain pointers in construction order without owning them.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& all = Registry();
    // Keeps the order of the remaining cameras, which decides ties in Main and EnabledCameras. A
    // pointer left behind would dangle.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Application::ScreenWidth()), h = static_cast<float>(Application::ScreenHeight());
    const float x0 = Math::Clamp01(Viewport.x), y0 = Math::Clamp01(Viewport.y);
    // Clamps the edges rather than the size: x -0.25 with width 0.75 covers 0 to 0.5, which is 400
    // pixels of an 800 pixel screen.
    const float x1 = Math::Clamp01(Viewport.x + Viewport.width), y1 = Math::Clamp01(Viewport.y + Viewport.height);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // An empty rectangle gives 1, avoiding a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const SceneNode& n = Node();
    // Unit scale keeps the node's own scaling out of the view, so view-space z remains a world
    // distance.
    return Matrix4x4::TRS(n.Position(), n.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Keeps the near plane positive and the far plane beyond it, because equal planes would divide
    // by zero in the projection.
    const float nearPlane = std::max(NearClip, 1e-4f), farPlane = std::max(FarClip, nearPlane + 1e-3f);
    if (Orthographic) {
        const float h = OrthographicSize, w = h * Aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, nearPlane, farPlane);
    }
    return Matrix4x4::Perspective(FieldOfView, Aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    // A point in the camera plane has no projection; keep it finite.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    // Maps -1..1 to 0..1, so the view's centre becomes 0.5. The z is taken from view space, not
    // from the projected depth.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = PixelRect();
    // An empty pixel rectangle yields 0 instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 view;
    if (Orthographic) {
        view = {nx * OrthographicSize * Aspect(), ny * OrthographicSize, v.z};
    } else {
        // Half the view height at distance 1. For 60 degrees it is about 0.577, so at distance 10
        // the view reaches about 5.77 up and down.
        const float t = Engine::Math::Tan(FieldOfView * Math::Deg2Rad * 0.5f);
        view = {nx * t * Aspect() * v.z, ny * t * v.z, v.z};
    }
    const SceneNode& n = Node();
    // Applies only rotation and position, matching the unscaled matrix in WorldToCameraMatrix.
    return n.Position() + n.Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 v) const {
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, NearClip});
    // Orthographic rays are parallel, so the point moves the origin and not the direction.
    if (Orthographic) return Ray(nearPoint, Node().Forward());
    // A second point one unit deeper on the same line of sight gives the direction.
    const Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, NearClip + 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    const Vector3 v = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

namespace {
// Registration happens in the constructor, so the registry can also hold cameras that are not yet
// created or are disabled.
bool Usable(const Camera* c) { return c->Created() && c->IsActiveAndEnabled(); }
}  // namespace

void Camera::EnabledCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (Usable(c)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!Usable(c)) continue;
        // A tagged camera wins at once, even if an untagged one was registered earlier. Depth
        // plays no part here.
        if (c->Owner().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::EnabledCount() {
    int n = 0;
    for (Camera* c : Registry())
        if (Usable(c)) ++n;
    return n;
}

}  // namespace Engine

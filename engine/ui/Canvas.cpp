/*
 * Keeps the list of enabled canvases and answers which canvas in a nest decides the scale, camera
 * and sorting. Scale, render mode and event camera come from the topmost canvas, found by walking
 * up the nodes, while sorting stops at the nearest canvas that overrides it. Enabling a canvas
 * lists it and brings up the UiEventSystem. ApplyScreenLayout then fits a root overlay canvas to
 * the window, using the scale that EffectiveScaleFactor works out from the current screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLookup.h"

namespace Engine {

BRAKMOR_REFLECT(Canvas) {
    type.Field("RenderMode", &Canvas::RenderMode);
    type.Field("SortingOrder", &Canvas::SortingOrder);
    type.Field("OverrideSorting", &Canvas::OverrideSorting);
    type.Field("WorldCamera", &Canvas::WorldCamera);
    type.Field("ScaleMode", &Canvas::ScaleMode);
    type.Field("ScaleFactor", &Canvas::ScaleFactor);
    type.Field("ReferenceResolution", &Canvas::ReferenceResolution);
    type.Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
}

namespace {
// A function-local static is built on first use, so the list exists whenever the first canvas asks
// for it, whatever the order of static initialisation.
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::EnabledCanvases() { return EnabledList(); }

void Canvas::OnCreate() { Layout(); }

// The list holds raw pointers, so a canvas must leave it before its memory goes. Erasing one that
// OnDisable already removed does nothing.
Canvas::~Canvas() { std::erase(EnabledList(), this); }

void Canvas::OnEnable() {
    auto& list = EnabledList();
    // The search keeps a canvas from being listed twice if it is enabled again while still in the
    // list.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // The system lays out, routes pointers and draws; it exists once a canvas does.
    World::Current().System<UiEventSystem>();
}

void Canvas::OnDisable() { std::erase(EnabledList(), this); }

// Finds the LayoutRect on first use, adding one if the object has none, and caches it. Although
// const, the call can therefore change the object.
LayoutRect& Canvas::Layout() const {
    if (LayoutRect* r = rect_.Get()) return *r;
    LayoutRect* r = FindComponent<LayoutRect>(Owner());
    if (!r) r = Owner().AddComponent<LayoutRect>();
    rect_ = r;
    return *r;
}

bool Canvas::IsRootCanvas() const {
    const SceneNode* parent = Node().Parent();
    return !parent || !FindComponentInParents<Canvas>(parent->Owner());
}

Canvas* Canvas::RootCanvas() {
    // The walk doesn't stop at the first canvas found: each higher one replaces the last, so the
    // topmost wins.
    Canvas* root = this;
    for (const SceneNode* n = Node().Parent(); n; n = n->Parent())
        if (auto* c = FindComponent<Canvas>(n->Owner())) root = c;
    return root;
}

const Canvas& Canvas::SortingCanvas() const {
    if (IsRootCanvas() || OverrideSorting) return *this;
    // Not being a root guarantees a parent and a canvas above, so neither pointer is null here.
    // The recursion ends at an overriding canvas or at the root.
    return FindComponentInParents<Canvas>(Node().Parent()->Owner())->SortingCanvas();
}

int Canvas::EffectiveSortingOrder() const { return SortingCanvas().SortingOrder; }

// The cast is needed because RootCanvas is non-const; it only walks the parents and changes
// nothing.
CanvasRenderMode Canvas::EffectiveRenderMode() const { return const_cast<Canvas*>(this)->RootCanvas()->RenderMode; }

float Canvas::ComputeScaleFactor(CanvasScaleMode mode, float scaleFactor, Vector2 reference, float match,
                                 Vector2 screen) {
    if (mode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Zero or negative sizes have no usable logarithm or ratio, for instance a window of zero
    // height, so the scale falls back to 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps the result between the two pure ratios geometrically.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // With a 1600x600 screen, an 800x600 reference and match 0.5, the logs are 1 and 0, the blend
    // is 0.5 and the factor is about 1.41, not the plain average of 1.5.
    return std::exp2(Math::LerpUnclamped(logWidth, logHeight, Math::Clamp01(match)));
}

float Canvas::EffectiveScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root->RenderMode == CanvasRenderMode::WorldSpace) return 1;
    const Vector2 screen(static_cast<float>(Application::ScreenWidth()),
                         static_cast<float>(Application::ScreenHeight()));
    return ComputeScaleFactor(root->ScaleMode, root->ScaleFactor, root->ReferenceResolution, root->MatchWidthOrHeight,
                              screen);
}

void Canvas::ApplyScreenLayout() {
    if (!IsRootCanvas() || RenderMode != CanvasRenderMode::ScreenOverlay) return;
    const float w = static_cast<float>(Application::ScreenWidth());
    const float h = static_cast<float>(Application::ScreenHeight());
    const float s = EffectiveScaleFactor();
    LayoutRect& r = Layout();
    // The size is divided by s because the node is scaled by s below: at 1600x1200 with s = 2 the
    // rectangle is 800x600 units and still covers the window. ComputeScaleFactor's fallbacks keep
    // s above zero.
    r.SetAll({0, 0}, {0, 0}, {0.5f, 0.5f}, {w * 0.5f, h * 0.5f}, {w / s, h / s});
    const Vector3 pos = Node().LocalPosition();
    if (pos.z != 0) Node().SetLocalPosition({pos.x, pos.y, 0});
    // The transform is written only when it differs, so an unchanged screen causes no needless
    // node updates.
    if (Node().LocalScale() != Vector3(s, s, 1)) Node().SetLocalScale({s, s, 1});
    if (Node().LocalRotation() != Quaternion::Identity()) Node().SetLocalRotation(Quaternion::Identity());
    r.ApplyLayout();
}

Camera* Canvas::EventCamera() const {
    if (EffectiveRenderMode() == CanvasRenderMode::ScreenOverlay) return nullptr;
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (Camera* c = root->WorldCamera.Get()) return c;
    return Camera::Main();
}

Rect Canvas::PixelRect() const {
    if (EffectiveRenderMode() == CanvasRenderMode::ScreenOverlay) {
        Vector3 corners[4];
        Layout().GetWorldCorners(corners);
        // Overlay world space is window pixels, so two opposite corners give the rectangle without
        // a camera.
        return Engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
    if (Camera* camera = EventCamera()) return camera->PixelRect();
    return {};
}

}  // namespace Engine

/*
 * Holds the owner's layout rectangle between two sizes, one axis at a time. Changing a limit or
 * enabling the component only marks the rect for a rebuild; the resizing itself happens in Limit,
 * reached through the two layout callbacks and once directly from OnCreate. They all share the
 * rect looked up in OnCreate and do nothing while there is none.
 */
#include "framework/UI/RectSizeLimiter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace KorVane::Helpers::UI {

BRAKMOR_REFLECT(RectSizeLimiter) { RectSizeLimiter::DeclareFields(type); }

void RectSizeLimiter::DeclareFields(Engine::TypeBuilder<RectSizeLimiter>& type) {
    type.Field("MinSize", &RectSizeLimiter::minSize_).Field("MaxSize", &RectSizeLimiter::maxSize_);
}

namespace {
bool Differs(Engine::Vector2 a, Engine::Vector2 b) {
    const Engine::Vector2 d = a - b;
    // Compares squared lengths, so a change shorter than 0.00001 counts as no change and causes no
    // rebuild.
    return d.x * d.x + d.y * d.y >= 1e-10f;
}
}  // namespace

void RectSizeLimiter::SetMinSize(Engine::Vector2 size) {
    if (!Differs(size, minSize_)) return;
    minSize_ = size;
    SetDirty();
}

void RectSizeLimiter::SetMaxSize(Engine::Vector2 size) {
    if (!Differs(size, maxSize_)) return;
    maxSize_ = size;
    SetDirty();
}

void RectSizeLimiter::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    if (Engine::LayoutRect* rect = layoutRect_.Get()) rect->MarkForRebuild();
}

void RectSizeLimiter::OnCreate() {
    layoutRect_ = Owner().GetComponent<Engine::LayoutRect>();
    SetLayoutHorizontal();
    SetLayoutVertical();
}

void RectSizeLimiter::OnEnable() { SetDirty(); }

void RectSizeLimiter::OnDisable() {
    // Marks the rect directly, because the active check in SetDirty could drop the request while
    // the component is being disabled.
    if (Engine::LayoutRect* rect = layoutRect_.Get()) rect->MarkForRebuild();
}

void RectSizeLimiter::Limit(int axis) {
    Engine::LayoutRect* rect = layoutRect_.Get();
    if (!rect) return;
    const auto which = axis == 0 ? Engine::LayoutRect::Axis::Horizontal : Engine::LayoutRect::Axis::Vertical;
    auto size = [&] { return axis == 0 ? rect->Size().x : rect->Size().y; };
    const float maxSize = axis == 0 ? maxSize_.x : maxSize_.y;
    const float minSize = axis == 0 ? minSize_.x : minSize_.y;
    if (maxSize > 0 && size() > maxSize) rect->SetSizeWithCurrentAnchors(which, maxSize);
    // The minimum comes second and reads the size again, so it wins when the limits cross: width
    // 120 with maximum 80 and minimum 100 goes to 80, then to 100.
    if (minSize > 0 && size() < minSize) rect->SetSizeWithCurrentAnchors(which, minSize);
}

void RectSizeLimiter::SetLayoutHorizontal() { Limit(0); }

void RectSizeLimiter::SetLayoutVertical() { Limit(1); }

}  // namespace KorVane::Helpers::UI

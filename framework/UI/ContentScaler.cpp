/*
 * Fits a rectangle inside its parent by scaling the node, leaving the rectangle's own size alone.
 * OnCreate records the size and aspect that later calls measure against, then subscribes to size
 * and parent changes. Those events and OnEnable all lead to ScaleContent.
 */
#include "framework/UI/ContentScaler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace KorVane::Helpers::UI {

BRAKMOR_REFLECT(ContentScaler) {}

void ContentScaler::OnCreate() {
    Engine::LayoutRect* rect = Owner().GetComponent<Engine::LayoutRect>();
    layoutRect_ = rect;
    if (!rect) return;
    originalSize_ = rect->Size();
    // A zero height would divide by zero; ScaleContent rejects such a size anyway.
    aspectRatio_ = originalSize_.y != 0 ? originalSize_.x / originalSize_.y : 1;
    sizeChanged_ = rect->SizeChanged.SubscribeScoped([this](Engine::LayoutRect&) { ScaleContent(); });
    parentChanged_ = rect->ParentChanged.SubscribeScoped([this](Engine::LayoutRect&) { ScaleContent(); });
}

void ContentScaler::OnEnable() { ScaleContent(); }

void ContentScaler::OnDisable() {
    if (Engine::LayoutRect* rect = layoutRect_.Get()) rect->MarkForRebuild();
}

void ContentScaler::OnDestroy() {
    sizeChanged_.Reset();
    parentChanged_.Reset();
}

void ContentScaler::ScaleContent() {
    // A content without size cannot be fitted (it would scale to infinity).
    if (!(originalSize_.x > 0) || !(originalSize_.y > 0)) return;
    Engine::Vector2 p = originalSize_;
    if (const Engine::LayoutRect* rect = layoutRect_.Get())
        if (const Engine::LayoutRect* parent = rect->ParentRect()) p = parent->Size();
    // The tighter side decides. For 200x100 content, a 300x100 parent gives 100 / 100 = 1, and a
    // 300x400 parent gives 300 / 200 = 1.5.
    const float s = p.y * aspectRatio_ < p.x ? p.y / originalSize_.y : p.x / originalSize_.x;
    Node().SetLocalScale({s, s, s});
}

}  // namespace KorVane::Helpers::UI

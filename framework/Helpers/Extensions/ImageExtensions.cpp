/*
 * Each setter hands its image to one shared helper, which swaps the sprite, collapses the anchors
 * and reports the sprite's width divided by its height. The setter then keeps one edge and derives
 * the other from that ratio. When the helper returns null, the new sprite is already set but the
 * rect keeps its size and anchors.
 */
#include "framework/Helpers/Extensions/ImageExtensions.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

namespace {

// Sets the sprite and collapses the anchors; null when there is nothing to size by.
Engine::LayoutRect* Prepare(Engine::Image& image, const Engine::AssetRef<Engine::Sprite>& sprite, float& aspect) {
    image.SetSprite(sprite);
    Engine::LayoutRect* rect = image.Owner().GetComponent<Engine::LayoutRect>();
    if (!rect || !sprite || sprite->Height() <= 0) return nullptr;
    aspect = sprite->Width() / sprite->Height();
    // Read before the anchors collapse: once both anchors meet in one point the size delta is the
    // whole size, so writing the old size back keeps the rect from jumping.
    const Engine::Vector2 size = rect->Size();
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

void ImageExtensions::SetSpriteMaintainHeight(Engine::Image& image, Engine::AssetRef<Engine::Sprite> sprite) {
    float a = 1;
    if (Engine::LayoutRect* rect = Prepare(image, sprite, a)) {
        const float h = rect->Size().y;
        rect->SetSizeDelta({h * a, h});
    }
}

void ImageExtensions::SetSpriteMaintainWidth(Engine::Image& image, Engine::AssetRef<Engine::Sprite> sprite) {
    float a = 1;
    if (Engine::LayoutRect* rect = Prepare(image, sprite, a)) {
        const float w = rect->Size().x;
        rect->SetSizeDelta({w, w / a});
    }
}

void ImageExtensions::SetSpriteMaintainLongerEdgeLength(Engine::Image& image, Engine::AssetRef<Engine::Sprite> sprite) {
    float a = 1;
    if (Engine::LayoutRect* rect = Prepare(image, sprite, a)) {
        const float longer = std::max(rect->Size().x, rect->Size().y);
        // A 200 x 100 rect becomes 100 x 200 for an aspect of 0.5 and stays 200 x 100 for an
        // aspect of 2.
        rect->SetSizeDelta(a >= 1 ? Engine::Vector2{longer, longer / a} : Engine::Vector2{longer * a, longer});
    }
}

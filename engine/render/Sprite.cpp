/*
 * Fills in usable defaults for a sprite's texture, region and scale, and converts its pixel region
 * to texture coordinates.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace Engine {

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(texture ? std::move(texture) : Texture::White()),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {
    if (rect_.width <= 0 || rect_.height <= 0)
        rect_ = Rect(0, 0, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height()));
}

Rect Sprite::UvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    // A 32-pixel-wide rect at x = 64 in a 256-wide texture gives x 0.25 and width 0.125.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace Engine

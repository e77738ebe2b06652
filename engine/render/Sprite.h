#pragma once
#include <memory>

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace Engine {

// A region of a texture, in pixels from the texture's bottom-left corner.
class Sprite : public Asset {
public:
    Sprite() = default;
    // Whole texture when rect is empty. pivot in 0..1 of the rect.
    Sprite(std::shared_ptr<const Texture> texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100);

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    const Rect& PixelRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top in pixels, for sliced drawing.
    Vector4 Border() const { return border_; }
    void SetBorder(Vector4 border) { border_ = border; }

    float Width() const { return rect_.width; }
    float Height() const { return rect_.height; }
    // The rect in texture coordinates (0..1).
    Rect UvRect() const;

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    Vector4 border_;
};

}  // namespace Engine

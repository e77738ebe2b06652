/*
 * Turns an image's sprite and settings into mesh geometry and tests pointer hits against the
 * sprite's alpha. FillMesh picks the uv area and the rectangle, then hands the work to
 * ImageGeometry according to Type. IsHitAt uses the same ContentRect as the mesh, so hits follow
 * the area that is drawn.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/ui/LayoutRect.h"

namespace Engine {

BRAKMOR_REFLECT(Image) { Image::DeclareFields(type); }

void Image::DeclareFields(TypeBuilder<Image>& type) {
    type.Field("Sprite", &Image::sprite_);
    type.Field("Type", &Image::Type);
    type.Field("FillMethod", &Image::Method);
    type.Field("FillOrigin", &Image::FillOrigin);
    type.Field("FillAmount", &Image::FillAmount);
    type.Field("FillClockwise", &Image::FillClockwise);
    type.Field("FillCenter", &Image::FillCenter);
    type.Field("PreserveAspect", &Image::PreserveAspect);
    type.Field("PixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier);
    type.Field("AlphaHitTestMinimumThreshold", &Image::AlphaHitTestMinimumThreshold);
}

const Texture* Image::MainTexture() const { return sprite_ ? sprite_->GetTexture().get() : nullptr; }

Rect Image::ContentRect() const {
    const Rect r = DrawRect();
    // Sliced images keep the full rectangle, since their borders absorb the stretching. The height
    // test also guards the division below.
    if (!PreserveAspect || !sprite_ || Type == ImageType::Sliced || sprite_->Height() <= 0) return r;
    // A 64x32 sprite has aspect 2, so in a 100x100 rectangle it gets 100x50, placed by the pivot.
    return ImageGeometry::PreserveAspect(r, sprite_->Width() / sprite_->Height(), Layout().Pivot());
}

void Image::FillMesh(UiMesh& mesh) const {
    const Color32 color(GetColor());
    const Rect uv = sprite_ ? sprite_->UvRect() : Rect(0, 0, 1, 1);
    const Rect rect = ContentRect();
    switch (Type) {
        default:  // drawn as a simple image
        case ImageType::Simple: ImageGeometry::Simple(mesh, rect, uv, color); return;
        case ImageType::Sliced: {
            Vector4 border = sprite_ ? sprite_->Border() : Vector4();
            Vector4 uvBorder;
            if (sprite_ && sprite_->GetTexture()) {
                const float tw = static_cast<float>(sprite_->GetTexture()->Width());
                const float th = static_cast<float>(sprite_->GetTexture()->Height());
                // Texture coordinates come from the border in sprite pixels, so this must precede
                // the scaling of border below. A 16 pixel border on a 64 pixel texture is 0.25 in
                // uv, whatever the multiplier.
                uvBorder = {border.x / tw, border.y / th, border.z / tw, border.w / th};
            }
            const float ppu = PixelsPerUnitMultiplier > 0 ? PixelsPerUnitMultiplier : 1;
            // Only the drawn size changes: with a multiplier of 2, a 16 pixel border becomes 8
            // units wide.
            border = border * (1 / ppu);
            ImageGeometry::Sliced(mesh, rect, uv, border, uvBorder, color, FillCenter);
            return;
        }
        case ImageType::Filled:
            ImageGeometry::Filled(mesh, rect, uv, color, {Method, FillOrigin, FillAmount, FillClockwise});
            return;
    }
}

bool Image::IsHitAt(Vector2 localPoint) const {
    if (AlphaHitTestMinimumThreshold <= 0 || !sprite_ || !sprite_->GetTexture()) return true;
    // Alpha is at most 255 / 255 = 1, so no pixel could reach such a threshold.
    if (AlphaHitTestMinimumThreshold > 1) return false;
    const Rect rect = ContentRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    const Texture& texture = *sprite_->GetTexture();
    const Rect& pixels = sprite_->PixelRect();
    // The sprite is stretched over the rectangle; sliced borders are not told apart here.
    const float u = Math::Clamp01((localPoint.x - rect.x) / rect.width);
    const float v = Math::Clamp01((localPoint.y - rect.y) / rect.height);
    // At u = 1 the floor lands one past the last column, for example 64 in a 64 pixel wide
    // texture, and the clamp brings it back to 63. Clamping u and v earlier makes points outside
    // the content rectangle read the nearest edge pixel.
    const int x = Math::Clamp(static_cast<int>(std::floor(pixels.x + u * pixels.width)), 0, texture.Width() - 1);
    const int y = Math::Clamp(static_cast<int>(std::floor(pixels.y + v * pixels.height)), 0, texture.Height() - 1);
    return texture.GetPixel(x, y).a / 255.0f >= AlphaHitTestMinimumThreshold;
}

}  // namespace Engine

#pragma once
#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace Engine {

enum class ImageType : uint8_t { Simple = 0, Sliced = 1, Filled = 2 };

// A sprite (or a plain colour without one) drawn into the LayoutRect: stretched, nine-sliced
// by the sprite's border, or partly filled.
class Image : public Graphic {
    BRAKMOR_REFLECTED(Image, Graphic)
public:
    const AssetRef<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }

    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Radial360;
    int FillOrigin = 0;
    float FillAmount = 1;
    bool FillClockwise = true;
    // Sliced: draw the centre patch.
    bool FillCenter = true;
    // Simple and filled: keep the sprite's aspect inside the rectangle.
    bool PreserveAspect = false;
    // Sliced: sprite pixels per rectangle unit for the borders.
    float PixelsPerUnitMultiplier = 1;
    // Pointers pass through where the sprite's alpha is below this (0: the whole rectangle hits).
    float AlphaHitTestMinimumThreshold = 0;

    const Texture* MainTexture() const override;
    void FillMesh(UiMesh& mesh) const override;
    bool IsHitAt(Vector2 localPoint) const override;

    static void DeclareFields(TypeBuilder<Image>& type);

private:
    Rect ContentRect() const;
    AssetRef<Sprite> sprite_;
};

}  // namespace Engine

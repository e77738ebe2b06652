#pragma once
#include "engine/render/SpriteRenderer.h"
#include "framework/Combat/Health/AlignWithCameraMode.h"
#include "framework/Combat/Health/HealthView.h"

namespace KorVane::Combat::Health {

// Sprites in the world turned towards the camera: the fill sprite is sized (fraction, 1) and the
// opacity is the colour alpha of the fill, previous-value and background sprites.
class HealthViewWorldSpace : public HealthView {
    BRAKMOR_REFLECTED(HealthViewWorldSpace, HealthView)

public:
    Engine::Ref<Engine::SpriteRenderer> FillImage;
    Engine::Ref<Engine::SpriteRenderer> PreviousStateImage;
    Engine::Ref<Engine::SpriteRenderer> BackgroundImage;
    AlignWithCameraMode AlignWithCamera = AlignWithCameraMode::Simple;

    virtual void DoAlignWithCamera();

protected:
    KorVane::Combat::Health::Health* FindHealth() const override;
    void ActivateForFirstFrame() override;
    void Align() override { DoAlignWithCamera(); }
    void DrawFill(float fraction) override;
    void ApplyOpacity(float opacity) override;
    void CopyFillToPrevious() override;
};

}  // namespace KorVane::Combat::Health

#pragma once
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Combat/Health/HealthView.h"

namespace KorVane::Combat::Health {

// A filled image on a world-space canvas facing the way the camera looks; the opacity is the
// alpha of the first canvas group below it.
class HealthViewWorldSpaceCanvas : public HealthView {
    BRAKMOR_REFLECTED(HealthViewWorldSpaceCanvas, HealthView)

public:
    Engine::Ref<Engine::Image> FillImage;
    Engine::Ref<Engine::Image> PreviousStateImage;
    bool AlignWithCamera = true;

    virtual void DoAlignWithCamera();

    void OnCreate() override;

protected:
    KorVane::Combat::Health::Health* FindHealth() const override;
    void ActivateForFirstFrame() override;
    void Align() override { DoAlignWithCamera(); }
    void DrawFill(float fraction) override;
    void ApplyOpacity(float opacity) override;
    void CopyFillToPrevious() override;

private:
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

}  // namespace KorVane::Combat::Health

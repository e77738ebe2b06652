#pragma once
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Combat/Health/HealthView.h"

namespace KorVane::Combat::Health {

// A filled image on a screen-space canvas, kept over the screen point of what it tracks; its
// opacity is its own canvas group's alpha.
class HealthViewScreenSpaceCanvas : public HealthView {
    BRAKMOR_REFLECTED(HealthViewScreenSpaceCanvas, HealthView)

public:
    Engine::Ref<Engine::Image> FillImage;
    Engine::Ref<Engine::Image> PreviousStateImage;
    // From the health's position to the bar's anchor, in the world.
    Engine::Vector3 WorldOffset;

    void OnCreate() override;
    void OnAfterUpdate() override;

protected:
    void DrawFill(float fraction) override;
    void ApplyOpacity(float opacity) override;
    void CopyFillToPrevious() override;

private:
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

}  // namespace KorVane::Combat::Health

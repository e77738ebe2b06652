/*
 * Draws the bar on a canvas in the world, with the health found through the parents when none is
 * assigned. The canvas and its group may sit on child objects, so both are looked up below the
 * owner, unlike the screen-space variant, which reads the group from its own object.
 */
#include "framework/Combat/Health/HealthViewWorldSpaceCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/Combat/Health/Health.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(HealthViewWorldSpaceCanvas) {
    type.Field("FillImage", &HealthViewWorldSpaceCanvas::FillImage);
    type.Field("PreviousStateImage", &HealthViewWorldSpaceCanvas::PreviousStateImage);
    type.Field("AlignWithCamera", &HealthViewWorldSpaceCanvas::AlignWithCamera);
}

void HealthViewWorldSpaceCanvas::OnCreate() {
    canvasGroup_ = Owner().GetComponentInChildren<Engine::CanvasGroup>(true);
    HealthView::OnCreate();
}

KorVane::Combat::Health::Health* HealthViewWorldSpaceCanvas::FindHealth() const {
    return Owner().GetComponentInParent<KorVane::Combat::Health::Health>(true);
}

// Switches on the canvas's object, which may be a child, whereas the base shows and hides the
// owner.
void HealthViewWorldSpaceCanvas::ActivateForFirstFrame() {
    if (Engine::Canvas* canvas = Owner().GetComponentInChildren<Engine::Canvas>(true)) canvas->Owner().SetActive(true);
}

// Uses the camera's viewing direction rather than the line to the bar, so bars at different places
// on the screen stay parallel to one another.
void HealthViewWorldSpaceCanvas::DoAlignWithCamera() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (AlignWithCamera && camera) Node().SetForward(camera->Node().Forward());
}

void HealthViewWorldSpaceCanvas::DrawFill(float fraction) {
    if (Engine::Image* fill = FillImage.Get()) fill->FillAmount = fraction;
}

void HealthViewWorldSpaceCanvas::ApplyOpacity(float opacity) {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->Alpha = opacity;
}

void HealthViewWorldSpaceCanvas::CopyFillToPrevious() {
    Engine::Image* previous = PreviousStateImage.Get();
    const Engine::Image* fill = FillImage.Get();
    if (previous && fill) previous->FillAmount = fill->FillAmount;
}

}  // namespace KorVane::Combat::Health

/*
 * Pins a bar to the projected screen position of its health and passes the base class's fill and
 * opacity on to UI components. It does not override FindHealth, so Health has to be assigned
 * beforehand; otherwise the base logs an error and subscribes to nothing.
 */
#include "framework/Combat/Health/HealthViewScreenSpaceCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/Combat/Health/Health.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(HealthViewScreenSpaceCanvas) {
    type.Field("FillImage", &HealthViewScreenSpaceCanvas::FillImage);
    type.Field("PreviousStateImage", &HealthViewScreenSpaceCanvas::PreviousStateImage);
    type.Field("WorldOffset", &HealthViewScreenSpaceCanvas::WorldOffset);
}

void HealthViewScreenSpaceCanvas::OnCreate() {
    canvasGroup_ = Owner().GetComponent<Engine::CanvasGroup>();
    HealthView::OnCreate();
}

// Placement waits for the after-update step so that it follows movement made during the update.
// Without a health or a main camera the bar keeps its last position.
void HealthViewScreenSpaceCanvas::OnAfterUpdate() {
    const KorVane::Combat::Health::Health* health = Health.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!health || !camera) return;
    Node().SetPosition(camera->WorldToScreenPoint(health->Node().Position() + WorldOffset));
}

void HealthViewScreenSpaceCanvas::DrawFill(float fraction) {
    if (Engine::Image* fill = FillImage.Get()) fill->FillAmount = fraction;
}

void HealthViewScreenSpaceCanvas::ApplyOpacity(float opacity) {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->Alpha = opacity;
}

void HealthViewScreenSpaceCanvas::CopyFillToPrevious() {
    Engine::Image* previous = PreviousStateImage.Get();
    const Engine::Image* fill = FillImage.Get();
    if (previous && fill) previous->FillAmount = fill->FillAmount;
}

}  // namespace KorVane::Combat::Health

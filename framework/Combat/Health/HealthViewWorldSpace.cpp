/*
 * Draws the bar with sprites and turns it to the camera from the base class's update, through
 * Align. When no health is assigned, it takes one found through its parents, so a bar placed below
 * a damageable object needs no wiring.
 */
#include "framework/Combat/Health/HealthViewWorldSpace.h"

#include "engine/core/EnumCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/Combat/Health/Health.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(HealthViewWorldSpace) {
    type.Field("FillImage", &HealthViewWorldSpace::FillImage);
    type.Field("PreviousStateImage", &HealthViewWorldSpace::PreviousStateImage);
    type.Field("BackgroundImage", &HealthViewWorldSpace::BackgroundImage);
    type.Field("AlignWithCamera", &HealthViewWorldSpace::AlignWithCamera);
}

KorVane::Combat::Health::Health* HealthViewWorldSpace::FindHealth() const {
    return Owner().GetComponentInParent<KorVane::Combat::Health::Health>(true);
}

// The base hides an AutoHide bar again later in the same OnStart, so this activation lasts only
// for a bar that stays visible.
void HealthViewWorldSpace::ActivateForFirstFrame() { Owner().SetActive(true); }

// Simple copies the camera's rotation, so bars stay parallel to the view. Exact points forward
// along the line from camera to bar: a camera at the origin and a bar at (3, 0, 4) give the
// direction (3, 0, 4). A zero-length line has no direction, so the rotation is then left alone.
void HealthViewWorldSpace::DoAlignWithCamera() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    switch (AlignWithCamera) {
        case AlignWithCameraMode::Simple: Node().SetRotation(camera->Node().Rotation()); break;
        case AlignWithCameraMode::Exact: {
            const Engine::Vector3 away = Node().Position() - camera->Node().Position();
            if (away.SqrMagnitude() > 0) Node().SetForward(away);
            break;
        }
        case AlignWithCameraMode::None: break;
    }
}

void HealthViewWorldSpace::DrawFill(float fraction) {
    if (Engine::SpriteRenderer* fill = FillImage.Get()) fill->Size = {fraction, 1};
}

void HealthViewWorldSpace::ApplyOpacity(float opacity) {
    for (Engine::SpriteRenderer* sprite : {FillImage.Get(), PreviousStateImage.Get(), BackgroundImage.Get()})
        if (sprite) sprite->Tint.a = opacity;
}

void HealthViewWorldSpace::CopyFillToPrevious() {
    Engine::SpriteRenderer* previous = PreviousStateImage.Get();
    const Engine::SpriteRenderer* fill = FillImage.Get();
    if (previous && fill) previous->Size = fill->Size;
}

}  // namespace KorVane::Combat::Health

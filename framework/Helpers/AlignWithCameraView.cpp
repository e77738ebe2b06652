/*
 * Turns a node towards the main camera after each update. With both axes set it aims ForwardAxis
 * at the camera's position; otherwise it copies the camera's rotation.
 */
#include "framework/Helpers/AlignWithCameraView.h"

#include "engine/core/SceneNode.h"
#include "engine/render/Camera.h"

namespace KorVane::Helpers {

BRAKMOR_REFLECT(AlignWithCameraView) {
    type.Field("RotateAround", &AlignWithCameraView::RotateAround);
    type.Field("ForwardAxis", &AlignWithCameraView::ForwardAxis);
}

namespace {
bool UnitOf(Axis axis, Engine::Vector3& out) {
    switch (axis) {
        case Axis::X: out = Engine::Vector3::Right(); return true;
        case Axis::Y: out = Engine::Vector3::Up(); return true;
        case Axis::Z: out = Engine::Vector3::Forward(); return true;
        default: return false;
    }
}
}  // namespace

void AlignWithCameraView::OnAfterUpdate() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    Engine::SceneNode& node = Node();
    if (RotateAround != Axis::None && ForwardAxis != Axis::None) {
        // The reset comes first so that the camera's position is measured in the unturned local
        // frame; otherwise the previous turn would enter the result.
        node.SetLocalRotation(Engine::Quaternion::Identity());
        Engine::Vector3 q = node.InverseTransformPoint(camera->Node().Position());
        Engine::Vector3 a;
        if (!UnitOf(ForwardAxis, a)) return;
        switch (RotateAround) {
            case Axis::X: q.x = 0; break;
            case Axis::Y: q.y = 0; break;
            case Axis::Z: q.z = 0; break;
            default: break;
        }
        // A camera on the turning axis gives no direction: keep the reset rotation.
        if (q.SqrMagnitude() < 1e-12f) return;
        // Turning about Y with Z forward, a camera at local (3, 5, 3) is flattened to (3, 0, 3),
        // which gives a turn of 45 degrees.
        node.SetLocalRotation(Engine::Quaternion::FromToRotation(a, q));
        return;
    }
    node.SetRotation(camera->Node().Rotation());
}

}  // namespace KorVane::Helpers

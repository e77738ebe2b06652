/*
 * Moves a UI element to the main camera's screen point of this object, once per OnAfterUpdate, and
 * leaves it where it was when the element or the camera is missing.
 */
#include "framework/UI/ScreenSpaceUIToWorldSpaceObject.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace KorVane::Helpers::UI {

BRAKMOR_REFLECT(ScreenSpaceUIToWorldSpaceObject) {
    type.Field("uiElement", &ScreenSpaceUIToWorldSpaceObject::uiElement);
}

void ScreenSpaceUIToWorldSpaceObject::OnAfterUpdate() {
    Engine::SceneObject* element = uiElement.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!element || !camera) return;
    element->Node().SetPosition(camera->WorldToScreenPoint(Node().Position()));
}

}  // namespace KorVane::Helpers::UI

/*
 * Swings a referenced window between two stored poses by overwriting its local rotation at once,
 * with no blending and no record of the current pose. Both calls do nothing when the reference
 * yields no object.
 */
#include "game/Gameplay/LevelGeneration/Randomness/WindowOpenedClosedAngle.h"

#include "engine/core/SceneObject.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(WindowOpenedClosedAngle) {
    type.Field("Window", &WindowOpenedClosedAngle::Window);
    type.Field("OpenedAngle", &WindowOpenedClosedAngle::OpenedAngle);
    type.Field("ClosedAngle", &WindowOpenedClosedAngle::ClosedAngle);
}

void WindowOpenedClosedAngle::Open() const {
    if (Engine::SceneObject* window = Window.Get()) window->Node().SetLocalEulerAngles(OpenedAngle);
}

void WindowOpenedClosedAngle::Close() const {
    if (Engine::SceneObject* window = Window.Get()) window->Node().SetLocalEulerAngles(ClosedAngle);
}

}  // namespace Brakmor::LevelGeneration

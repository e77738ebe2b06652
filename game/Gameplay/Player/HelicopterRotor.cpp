/*
 * Applies each frame's turn after the current local rotation, so a tilted rotor keeps its own
 * axis; at 1440 degrees per second, 0.02 s adds 28.8.
 */
#include "game/Gameplay/Player/HelicopterRotor.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace Brakmor {

BRAKMOR_REFLECT(HelicopterRotor) { type.Field("DegreesPerSecond", &HelicopterRotor::DegreesPerSecond); }

void HelicopterRotor::OnUpdate() {
    Engine::SceneNode& node = Node();
    node.SetLocalRotation(node.LocalRotation() *
                          Engine::Quaternion::Euler(DegreesPerSecond * Engine::Time::DeltaTime()));
}

}  // namespace Brakmor

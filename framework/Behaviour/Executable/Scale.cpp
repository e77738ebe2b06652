/*
 * Once active, grows a node's local scale linearly each frame.
 */
#include "framework/Behaviour/Executable/Scale.h"

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(Scale) { type.Field("ScaleFactor", &Scale::ScaleFactor); }

void Scale::OnUpdate() {
    if (!active_) return;
    // Added, not multiplied: factor 0.5 takes scale 1 to 2 in two seconds.
    Node().SetLocalScale(Node().LocalScale() + ScaleFactor * Engine::Time::DeltaTime());
}

}  // namespace KorVane::Behaviour

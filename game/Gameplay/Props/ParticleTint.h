#pragma once
#include "engine/math/Color.h"

namespace Engine {
class SceneObject;
}

namespace Brakmor {

// Colours the particles of a freshly spawned effect; an effect without a particle system (or
// none at all) stays as it is.
void TintSpawnedParticles(Engine::SceneObject* effect, Engine::Color color);

}  // namespace Brakmor

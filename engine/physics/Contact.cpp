/*
 * Reaches the other object through collider, which must not be null.
 */
#include "engine/physics/Contact.h"

#include "engine/physics/Collider.h"

namespace Engine {

SceneObject& Contact::Object() const { return collider->Owner(); }

}  // namespace Engine

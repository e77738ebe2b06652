/*
 * Looks up a hit's body through its collider, null without one.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace Engine {

RigidBody* RaycastHit::Body() const { return collider ? collider->Body() : nullptr; }

}  // namespace Engine

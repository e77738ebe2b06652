#pragma once
#include <cstdint>

namespace Engine {

// How a force-like value is applied to a body.
// Force: newtons over the step; Acceleration: metres per second squared over the step,
// whatever the mass; Impulse: newton-seconds at once; VelocityChange: metres per second at once.
enum class ForceMode : uint8_t { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

}  // namespace Engine

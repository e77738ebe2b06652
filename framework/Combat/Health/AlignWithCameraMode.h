#pragma once
#include <cstdint>

namespace KorVane::Combat::Health {

// How a world-space bar turns to the camera: not at all, with the camera's rotation, or with
// its forward axis along the line from the camera.
enum class AlignWithCameraMode : std::int32_t { None = 0, Simple = 1, Exact = 2 };

}  // namespace KorVane::Combat::Health

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Helpers {

enum class Axis : std::uint8_t { None = 0, X = 1, Y = 2, Z = 4 };

// Faces the main camera: about one axis only when both axes are set, else fully.
class AlignWithCameraView : public Engine::Component {
    BRAKMOR_REFLECTED(AlignWithCameraView, Engine::Component)

public:
    Axis RotateAround = Axis::None;
    Axis ForwardAxis = Axis::None;

    void OnAfterUpdate() override;
};

}  // namespace KorVane::Helpers

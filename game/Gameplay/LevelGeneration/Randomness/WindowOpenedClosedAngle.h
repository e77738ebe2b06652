#pragma once
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Brakmor::LevelGeneration {

// A window object with its open and closed local Euler angles (degrees).
struct WindowOpenedClosedAngle {
    BRAKMOR_RECORD(WindowOpenedClosedAngle)

public:
    Engine::Ref<Engine::SceneObject> Window;
    Engine::Vector3 OpenedAngle;
    Engine::Vector3 ClosedAngle;

    void Open() const;
    void Close() const;
};

}  // namespace Brakmor::LevelGeneration

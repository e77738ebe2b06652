#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Brakmor {

// Turns a rotor of the helicopter model about its own axis at a constant rate.
class HelicopterRotor : public Engine::Component {
    BRAKMOR_REFLECTED(HelicopterRotor, Engine::Component)

public:
    // Degrees per second about each local axis.
    Engine::Vector3 DegreesPerSecond{0, 1440, 0};

    void OnUpdate() override;
};

}  // namespace Brakmor

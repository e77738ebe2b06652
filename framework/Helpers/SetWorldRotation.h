#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KorVane::Helpers {

// Keeps its node at a fixed world orientation whatever the parent does.
class SetWorldRotation : public Engine::Component {
    BRAKMOR_REFLECTED(SetWorldRotation, Engine::Component)

public:
    Engine::Vector3 WorldTargetRotation;  // Euler degrees

    void OnStart() override;
    void OnAfterUpdate() override;

private:
    Engine::Quaternion calculatedRotation;
};

}  // namespace KorVane::Helpers

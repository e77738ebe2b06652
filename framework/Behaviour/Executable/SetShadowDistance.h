#pragma once
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Sets the shadow distance of the quality settings.
class SetShadowDistance : public Executable {
    BRAKMOR_REFLECTED(SetShadowDistance, Executable)

public:
    float ShadowDistance = 0;

    void Activate() override;
};

}  // namespace KorVane::Behaviour

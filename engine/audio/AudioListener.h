#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

// Where spatial sounds are heard from (the camera's object). The first active one counts.
class AudioListener : public Component {
    BRAKMOR_REFLECTED(AudioListener, Component)
public:
    bool AllowsMultiple() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine

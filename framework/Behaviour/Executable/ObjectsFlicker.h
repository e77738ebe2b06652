#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/Behaviour/Executable/Flicker.h"

namespace KorVane::Behaviour {

// Switches a list of objects on and off at random intervals.
class ObjectsFlicker : public Flicker {
    BRAKMOR_REFLECTED(ObjectsFlicker, Flicker)

public:
    std::vector<Engine::Ref<Engine::SceneObject>> Objects;
    Engine::Vector2 FlickerDelay{0.02f, 0.2f};

    virtual void SwitchObjectsActive();

protected:
    Engine::Vector2 Delay() const override { return FlickerDelay; }
    void Apply(bool) override { SwitchObjectsActive(); }
};

}  // namespace KorVane::Behaviour

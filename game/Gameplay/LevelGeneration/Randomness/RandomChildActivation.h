#pragma once
#include <vector>

#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/MinMaxCurve.h"

namespace Brakmor::LevelGeneration {

// Switches on a random number of its listed objects, drawn without repetition.
class RandomChildActivation : public Engine::Component {
    BRAKMOR_REFLECTED(RandomChildActivation, Engine::Component)

public:
    std::vector<Engine::Ref<Engine::SceneObject>> RandomItems;
    bool RandomizeOnAwake = true;
    Engine::MinMaxCurve NoOfItemsToActivate = Engine::MinMaxCurve::Between(0, 1);

    void OnCreate() override;
    virtual void SetAllActive(bool active);
    virtual void EnableAll() { SetAllActive(true); }
    virtual void DisableAll() { SetAllActive(false); }
    // One value t, then the draws without repetition; n = the curve at (t, t), ties to even.
    virtual void Randomize();
};

}  // namespace Brakmor::LevelGeneration

#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Behaviour/Executable/Flicker.h"

namespace KorVane::Behaviour {

// Gives sprites a colour drawn from RandomColorRange at random intervals, keeping their alpha.
class RandomSpriteColorChanger : public Flicker {
    BRAKMOR_REFLECTED(RandomSpriteColorChanger, Flicker)

public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> SpriteRenderers;
    Engine::Vector2 FlickerDelay{0.02f, 0.2f};
    float FlickerIntensity = 0;  // kept for content that sets it
    Engine::Gradient RandomColorRange;

    virtual void NewRandomColor();

protected:
    Engine::Vector2 Delay() const override { return FlickerDelay; }
    void Capture() override;
    bool Ready() const override { return !SpriteRenderers.empty(); }
    void Apply(bool) override { NewRandomColor(); }

private:
    std::vector<Engine::Color> colors_;
};

}  // namespace KorVane::Behaviour

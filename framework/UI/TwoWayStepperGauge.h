#pragma once
#include "framework/UI/StepperGauge.h"

namespace KorVane::UI {

// Steps from -StepsCount to +StepsCount around the centre: negative steps fill segments left
// of (below) the centre with BackColor, positive ones right of (above) it with FrontColor;
// empty segments show a faint tint of their half's colour.
class TwoWayStepperGauge : public StepperGauge {
    BRAKMOR_REFLECTED(TwoWayStepperGauge, StepperGauge)

public:
    static constexpr float EMPTY_TINT = 0.12f;

    void SetStepsCount(int count) override;
    void SetStep(int step) override;

protected:
    int SegmentCount() const override { return 2 * stepsCount_; }
    Engine::Color SegmentColor(int index) const override;
};

}  // namespace KorVane::UI

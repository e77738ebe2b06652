/*
 * Extends the gauge to a signed step by doubling the segments and colouring each half by its own
 * rule; the geometry is inherited.
 */
#include "framework/UI/TwoWayStepperGauge.h"

#include <algorithm>
#include <stdexcept>

namespace KorVane::UI {

BRAKMOR_REFLECT(TwoWayStepperGauge) {}

void TwoWayStepperGauge::SetStepsCount(int count) {
    if (count < 0) throw std::invalid_argument("a stepper gauge needs 0 or more steps");
    stepsCount_ = count;
    step_ = std::clamp(step_, -count, count);
    SetDirty();
}

void TwoWayStepperGauge::SetStep(int step) {
    step_ = std::clamp(step, -stepsCount_, stepsCount_);
    SetDirty();
}

Engine::Color TwoWayStepperGauge::SegmentColor(int index) const {
    const int n = stepsCount_;
    const Engine::Color own = GetColor();
    // Indices below n are the negative half. With n = 4 and step -2, indices 2 and 3 give -2 and
    // -1 and are filled; with step 2, indices 4 and 5 are.
    if (index < n) return index - n >= step_ ? BackColor : Engine::Color::Lerp(own, BackColor, EMPTY_TINT);
    return index - n < step_ ? FrontColor : Engine::Color::Lerp(own, FrontColor, EMPTY_TINT);
}

}  // namespace KorVane::UI

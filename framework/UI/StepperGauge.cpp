/*
 * Builds a gauge mesh as a row or column of equal quads, one per segment. The setters keep the
 * step inside the range and mark the graphic dirty; FillMesh then runs BuildSegments, which asks
 * the virtual SegmentCount and SegmentColor what to draw. A subclass can thus change the number
 * and colours of the segments without touching the geometry.
 */
#include "framework/UI/StepperGauge.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Color32.h"
#include "engine/ui/UiMesh.h"

namespace KorVane::UI {

BRAKMOR_REFLECT(StepperGauge) { StepperGauge::DeclareFields(type); }

void StepperGauge::DeclareFields(Engine::TypeBuilder<StepperGauge>& type) {
    type.Field("Sprite", &StepperGauge::Sprite)
        .Field("BackColor", &StepperGauge::BackColor)
        .Field("FrontColor", &StepperGauge::FrontColor)
        .Field("StepsCount", &StepperGauge::stepsCount_)
        .Field("Step", &StepperGauge::step_)
        .Field("GapSize", &StepperGauge::GapSize);
}

void StepperGauge::SetStepsCount(int count) {
    if (count < 0) throw std::invalid_argument("a stepper gauge needs 0 or more steps");
    stepsCount_ = count;
    // A smaller count pulls the step down with it: step 6 of 8 becomes 4 when the count drops to
    // 4.
    step_ = std::clamp(step_, 0, count);
    SetDirty();
}

void StepperGauge::SetStep(int step) {
    step_ = std::clamp(step, 0, stepsCount_);
    SetDirty();
}

float StepperGauge::Progress() const {
    return stepsCount_ == 0 ? 0.0f : static_cast<float>(step_) / static_cast<float>(stepsCount_);
}

float StepperGauge::GetTotalSizeByFixedStepSize(float sizePerStep) const {
    // A step unit is a segment plus its gap, and the last segment has no gap after it: 8 steps
    // with a gap of 0.5 at 10 per step need 75, not 80.
    return (static_cast<float>(stepsCount_) - GapSize) * sizePerStep;
}

const Engine::Texture* StepperGauge::MainTexture() const {
    // Without a sprite the canvas draws with its white texture.
    return Sprite ? Sprite->GetTexture().get() : nullptr;
}

Engine::Color StepperGauge::SegmentColor(int index) const { return index < step_ ? FrontColor : GetColor(); }

void StepperGauge::BuildSegments(Engine::UiMesh& mesh) const {
    const int count = SegmentCount();
    const float units = static_cast<float>(count) - GapSize;
    // No steps, or a gap that leaves no length: nothing to draw (and nothing to divide by).
    if (count <= 0 || !(units > 0)) return;
    const Engine::Rect r = DrawRect();
    // A square rectangle counts as vertical.
    const bool horizontal = r.width > r.height;
    const float length = horizontal ? r.width : r.height;
    // With length 150, 8 segments and a gap of 0.5 there are 7.5 units of 20, so each segment is
    // 10 long; the last starts at 140 and ends exactly at 150.
    const float unit = length / units;
    const float segment = (1 - GapSize) * unit;
    // Each quad gets the whole sprite area, so the sprite repeats per segment instead of
    // stretching over the gauge.
    const Engine::Rect uv = Sprite ? Sprite->UvRect() : Engine::Rect(0, 0, 1, 1);
    for (int i = 0; i < count; ++i) {
        const float start = static_cast<float>(i) * unit;
        const Engine::Rect quad = horizontal ? Engine::Rect(r.x + start, r.y, segment, r.height)
                                             : Engine::Rect(r.x, r.y + start, r.width, segment);
        mesh.AddQuad(quad, Engine::Color32(SegmentColor(i)), uv);
    }
}

void StepperGauge::FillMesh(Engine::UiMesh& mesh) const { BuildSegments(mesh); }

}  // namespace KorVane::UI

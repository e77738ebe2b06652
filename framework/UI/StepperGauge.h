#pragma once
#include <memory>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace KorVane::UI {

// A segmented gauge drawn as its own UI mesh: StepsCount segments along the longer side of
// its rectangle (left to right when wider than high, else bottom to top) with GapSize of a
// step unit between them; the first Step segments take FrontColor, the rest the graphic's
// colour.
class StepperGauge : public Engine::Graphic {
    BRAKMOR_REFLECTED(StepperGauge, Engine::Graphic)

public:
    std::shared_ptr<const Engine::Sprite> Sprite;  // optional
    Engine::Color BackColor{1, 0.5f, 0.5f, 1};
    Engine::Color FrontColor{0.5f, 1, 0.5f, 1};
    float GapSize = 0.5f;

    virtual int StepsCount() const { return stepsCount_; }
    // Clamps the step into range; a negative count throws std::invalid_argument.
    virtual void SetStepsCount(int count);
    virtual int Step() const { return step_; }
    virtual void SetStep(int step);
    // Step / count; 0 for a gauge without steps.
    virtual float Progress() const;

    // The length a gauge needs so that each step has `sizePerStep`.
    float GetTotalSizeByFixedStepSize(float sizePerStep) const;

    const Engine::Texture* MainTexture() const override;
    void FillMesh(Engine::UiMesh& mesh) const override;

    static void DeclareFields(Engine::TypeBuilder<StepperGauge>& type);

protected:
    // Segments of the mesh and the colour of segment i.
    virtual int SegmentCount() const { return stepsCount_; }
    virtual Engine::Color SegmentColor(int index) const;
    void BuildSegments(Engine::UiMesh& mesh) const;

    int stepsCount_ = 8;
    int step_ = 0;
};

}  // namespace KorVane::UI

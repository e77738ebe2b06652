#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UiControl.h"

namespace Engine {

class LayoutRect;

enum class SliderDirection : uint8_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between MinValue and MaxValue set by pressing or dragging along it. The fill rect
// is stretched from the start to the value and the handle rect anchored at the value.
class Slider : public UiControl, public IDragHandler {
    BRAKMOR_REFLECTED(Slider, UiControl)
public:
    void OnEnable() override;
    void OnUpdate() override;

    Ref<LayoutRect> FillRect;
    Ref<LayoutRect> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);

    float Value() const;
    // Clamped (and rounded with whole numbers); raises OnValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Event<float> OnValueChanged;

    void PointerPressed(const PointerEvent& e) override;
    void Dragged(const PointerEvent& e) override;

    static void DeclareFields(TypeBuilder<Slider>& type);

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace Engine

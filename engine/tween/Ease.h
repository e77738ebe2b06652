#pragma once

namespace Engine {

// The tween library's easing curves (the standard set). Tweens that set none use
// Tween::DefaultEase.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress t in [0, 1] through the curve: 0 at 0 and 1 at 1; back and elastic curves
// overshoot in between (back overshoot 1.70158, elastic period 0.3 of the duration).
float EaseValue(Ease ease, float t);

}  // namespace Engine

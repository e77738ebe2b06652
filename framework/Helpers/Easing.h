/*
 * Declares a stateless set of interpolation curves, usable one by one or through Ease with a curve
 * number that can be stored as data. The scalar Ease is the centre: the vector, colour and
 * quaternion overloads derive their blend factor from it. Callers advance the progress themselves
 * and pass it in on each call.
 */
#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace KorVane::Helpers {

// The classic start/end/value ease curves, in single precision. The numbering is stored in
// scenes and assets, so it never changes.
class Easing {
public:
    // Only linear has an explicit number; the others count up from it to 31, so inserting or
    // reordering entries would shift the stored values. A new curve belongs at the end and needs a
    // case in the scalar Ease, a name in the list beside it and a higher limit in its error path.
    enum class EaseType : std::uint8_t {
        linear = 0,
        easeInQuad,
        easeOutQuad,
        easeInOutQuad,
        easeInCubic,
        easeOutCubic,
        easeInOutCubic,
        easeInQuart,
        easeOutQuart,
        easeInOutQuart,
        easeInQuint,
        easeOutQuint,
        easeInOutQuint,
        easeInSine,
        easeOutSine,
        easeInOutSine,
        easeInExpo,
        easeOutExpo,
        easeInOutExpo,
        easeInCirc,
        easeOutCirc,
        easeInOutCirc,
        spring,
        easeInBounce,
        easeOutBounce,
        easeInOutBounce,
        easeInBack,
        easeOutBack,
        easeInOutBack,
        easeInElastic,
        easeOutElastic,
        easeInOutElastic,
    };

    // Declared without values, so other sources cannot use them in constant expressions.
    static const float PiOver2;
    static const float TwoPi;

    // Throws std::runtime_error for a type above 31.
    static float Ease(float start, float end, float value, EaseType func);
    // t = Ease(0, 1, value) clamped to [0, 1], the same for every component.
    static Engine::Vector2 Ease(Engine::Vector2 start, Engine::Vector2 end, float value, EaseType func);
    static Engine::Vector3 Ease(Engine::Vector3 start, Engine::Vector3 end, float value, EaseType func);
    static Engine::Vector4 Ease(Engine::Vector4 start, Engine::Vector4 end, float value, EaseType func);
    // Each component by its own curve, unclamped.
    static Engine::Vector2 Ease(Engine::Vector2 start, Engine::Vector2 end, float value, EaseType funcX,
                                EaseType funcY);
    // Alpha is always eased; the flag is kept for callers that pass it.
    static Engine::Color Ease(Engine::Color start, Engine::Color end, float value, EaseType func,
                              bool easeAlpha = true);
    // Blends by the eased factor as it comes, which can lie outside 0 to 1 for the back and
    // elastic curves.
    static Engine::Quaternion Ease(Engine::Quaternion start, Engine::Quaternion end, float value, EaseType func);

    // The one curve here that clamps its progress; the others expect the caller to keep value
    // between 0 and 1.
    static float linear(float start, float end, float value);
    // Ends exactly on end at value 1; a value above 1 gives NaN.
    static float spring(float start, float end, float value);
    // In the families below, the In form starts slowly, the Out form ends slowly and the InOut
    // form joins both at the midpoint.
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    // The exponential curves miss one or both ends by up to about 0.1% of the distance, so set the
    // final value yourself where it must be exact.
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    // The circular curves take a square root and give NaN once value exceeds 1 far enough to leave
    // its domain.
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    // s sets how far the curve swings past the range; the default gives about 10% of the distance
    // and 0 gives none.
    static float easeInBack(float start, float end, float value, float s = 1.70158f);
    static float easeOutBack(float start, float end, float value, float s = 1.70158f);
    static float easeInOutBack(float start, float end, float value, float s = 1.70158f);
    // a is the amplitude and p the period in units of progress. An amplitude below the distance,
    // such as the default 0, is replaced by the distance itself. p must not be 0.
    static float easeInElastic(float start, float end, float value, float a = 0, float p = 0.3f);
    static float easeOutElastic(float start, float end, float value, float a = 0, float p = 0.3f);
    static float easeInOutElastic(float start, float end, float value, float a = 0, float p = 0.3f);

    // Angles in degrees, along the shorter arc.
    static float clerp(float start, float end, float value);
    // A decaying swing around 0 that is 0 at both value 0 and value 1, meant to be added to a
    // resting value.
    static float punch(float amplitude, float value);
};

}  // namespace KorVane::Helpers

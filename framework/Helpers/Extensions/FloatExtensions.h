#pragma once

class FloatExtensions {
public:
    // Maps value from one range onto another, without clamping.
    static float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                             float newRangeMax) {
        return (value - valueRangeMin) / (valueRangeMax - valueRangeMin) * (newRangeMax - newRangeMin) + newRangeMin;
    }
};

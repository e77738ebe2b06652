#pragma once
#include "engine/core/MathCodecs.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace Engine {

// A colour that is a constant, a random pick between two colours, a gradient over time or a
// random pick between two gradients. The caller gives the random blend (kept per particle).
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, TwoGradients };

    Mode mode = Mode::Color;
    Engine::Color colorMin = Engine::Color::White();
    Engine::Color colorMax = Engine::Color::White();  // the colour in Color mode
    Engine::Gradient gradientMin;
    Engine::Gradient gradientMax;  // the gradient in Gradient mode

    MinMaxGradient() = default;
    MinMaxGradient(Engine::Color c) : colorMin(c), colorMax(c) {}

    // time 0..1 for the gradient modes; lerp blends min (0) to max (1).
    Engine::Color Evaluate(float time, float lerp) const;
};

// Content form: a colour; [colour, colour]; {"gradient": Gradient}; {"min": Gradient, "max": Gradient}.
template <>
struct FieldCodec<MinMaxGradient> {
    static bool Read(const nlohmann::json& v, MinMaxGradient& out, FieldResolver& r);
};

}  // namespace Engine

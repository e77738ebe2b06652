#pragma once
#include "engine/core/FieldCodec.h"
#include "engine/core/MathCodecs.h"
#include "engine/math/Color.h"

namespace Engine {

// The tint a control's graphic takes in each state.
struct StateColors {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    // Applied to every state colour (each channel clamped to [0, 1] afterwards).
    float colorMultiplier = 1;
    // Seconds of unscaled time a change of state fades over.
    float fadeDuration = 0.1f;

    bool operator==(const StateColors&) const = default;
};

// {"Normal": colour, "Highlighted": ..., "Pressed": ..., "Selected": ..., "Disabled": ...,
//  "ColorMultiplier": 1, "FadeDuration": 0.1}; missing keys keep their defaults.
template <>
struct FieldCodec<StateColors> {
    static bool Read(const nlohmann::json& v, StateColors& out, FieldResolver& r) {
        if (!v.is_object()) return r.Error("expected an object of state colours"), false;
        const struct {
            const char* key;
            Color StateColors::* member;
        } colours[] = {{"Normal", &StateColors::normal},
                       {"Highlighted", &StateColors::highlighted},
                       {"Pressed", &StateColors::pressed},
                       {"Selected", &StateColors::selected},
                       {"Disabled", &StateColors::disabled}};
        for (const auto& c : colours)
            if (auto it = v.find(c.key); it != v.end() && !FieldCodec<Color>::Read(*it, out.*(c.member), r))
                return false;
        if (auto it = v.find("ColorMultiplier"); it != v.end() && !FieldCodec<float>::Read(*it, out.colorMultiplier, r))
            return false;
        if (auto it = v.find("FadeDuration"); it != v.end() && !FieldCodec<float>::Read(*it, out.fadeDuration, r))
            return false;
        return true;
    }
};

}  // namespace Engine

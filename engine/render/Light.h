#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class LightType : uint8_t { Directional };

// A light; the renderer lights with one directional sun (RenderSettings::Sun, else the
// first enabled directional light), shining along its node's forward axis.
class Light : public Component {
    BRAKMOR_REFLECTED(Light, Engine::Component)

public:
    Light();
    ~Light() override;

    LightType Type = LightType::Directional;
    Color LightColor = Color::White();
    float Intensity = 1;
    // As the sun, within the shadow distance; the shadow is as deep as the light is strong.
    bool CastShadows = true;

    // Unit vector the light travels along.
    Vector3 Direction() const;

    // The sun the renderer uses this frame, or null.
    static Light* ActiveSun();
};

}  // namespace Engine

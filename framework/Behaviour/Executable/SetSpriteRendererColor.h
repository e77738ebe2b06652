#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Colours the sprites of its object and of everything below it with NewColor.
class SetSpriteRendererColor : public Executable {
    BRAKMOR_REFLECTED(SetSpriteRendererColor, Executable)

public:
    Engine::Color NewColor = Engine::Color::White();

    void OnCreate() override;
    void Activate() override { SetSpriteRendererColors(); }
    virtual void SetSpriteRendererColors();

private:
    Engine::Ref<Engine::SpriteRenderer> own_;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> below_;
};

}  // namespace KorVane::Behaviour

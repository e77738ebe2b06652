#pragma once
#include "engine/core/Ref.h"
#include "framework/Menus/BasicMenu.h"

namespace Engine {
class CanvasGroup;
}

namespace KorVane::Menus {

// A menu with a sun beam behind its window that fades in, zooms in and turns without end.
class LevelCompleteMenu : public BasicMenu<LevelCompleteMenu> {
    BRAKMOR_REFLECTED(LevelCompleteMenu, BasicMenuBase)

public:
    static constexpr float SUN_BEAM_DEGREES_PER_SECOND = -10.0f;
    static constexpr float SUN_BEAM_OPENING_SCALE = 1.8f;
    static constexpr float SUN_BEAM_CLOSED_SCALE = 0.1f;

    Engine::Ref<Engine::CanvasGroup> SunBeamAnimation;

    void AnimateWindowOpening() override;
    void AnimateWindowClosing() override;
    void Hidden() override;

private:
    void KillSunBeamTweens() const;
};

}  // namespace KorVane::Menus

#pragma once
#include "engine/tween/Tween.h"
#include "framework/UI/OnScreenDetector.h"

namespace Engine {
class CanvasGroup;
}

namespace KorVane::Helpers::UI {

// Hides a notice once it has been fully on screen for ScreenTime seconds of unscaled time:
// fades its canvas group out over a second (or goes at once without one) and deactivates.
// Partial visibility pauses the count; every new full entry restarts it.
class AutoHideNotifier : public OnScreenDetector {
    BRAKMOR_REFLECTED(AutoHideNotifier, OnScreenDetector)

public:
    static constexpr float AUTO_HIDE_ANIMATION_DURATION = 1.0f;

    float ScreenTime = 3;
    Engine::Event<> OnAutoHideEvent;

    float Timer() const { return timer_; }
    bool IsHiding() const { return isHiding_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnScreenEnterFull() override;
    virtual void Hide();
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillFade();

    float timer_ = 0;
    bool isHiding_ = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::TweenPtr sequence_;
};

}  // namespace KorVane::Helpers::UI

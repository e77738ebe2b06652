#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Helpers/Extensions/LayoutRectExtensions.h"

namespace Engine {
class LayoutRect;
}

namespace KorVane::Helpers::UI {

// Reports when its layout rect enters the screen, fills it, stops filling it and leaves it.
class OnScreenDetector : public Engine::Component {
    BRAKMOR_REFLECTED(OnScreenDetector, Engine::Component)

public:
    using Visibility = LayoutRectExtensions::VisibleOnScreen;

    Engine::Ref<Engine::LayoutRect> LayoutRect;  // the rect to watch (none counts as off screen)

    Engine::Event<> OnScreenEnterEvent;
    Engine::Event<> OnScreenEnterFullEvent;
    Engine::Event<> OnScreenExitFullEvent;
    Engine::Event<> OnScreenExitEvent;

    Visibility IsVisibleOnScreen() const { return isVisibleOnScreen_; }

    void OnEnable() override;
    void OnUpdate() override;
    virtual void OnScreenEnter();
    virtual void OnScreenEnterFull();
    virtual void OnScreenExitFull();
    virtual void OnScreenExit();

protected:
    Visibility CurrentVisibility() const;

    Visibility isVisibleOnScreen_ = Visibility::no;
};

}  // namespace KorVane::Helpers::UI

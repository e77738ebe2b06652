#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class CanvasGroup;
class TextField;
}  // namespace Engine

namespace KorVane::UI {

// An integer label that polls a value function after every frame's updates and rewrites its
// text only when the value changes. With HideIfZero it is invisible while the number is 0.
class NumberView : public Engine::Component {
    BRAKMOR_REFLECTED(NumberView, Engine::Component)

public:
    bool HideIfZero = true;

    int Number() const { return number_; }
    // When it differs: stored and shown.
    void SetNumber(int number);

    void OnCreate() override;
    // Binds the function and shows its value now.
    virtual void Initialize(std::function<int()> valueFunction);
    void OnAfterUpdate() override;
    virtual void SetNumberText();

private:
    int number_ = 0;
    std::function<int()> valueFunction_;
    Engine::Ref<Engine::TextField> text_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

}  // namespace KorVane::UI

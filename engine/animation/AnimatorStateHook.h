#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class Animator;

// Base of components that react when the animator on their object enters or leaves a state.
// A state is entered when a transition to it starts and left when the cross-fade out of it
// ends, so each exit is reported once.
class AnimatorStateHook : public Component {
    BRAKMOR_REFLECTED(AnimatorStateHook, Component)
public:
    static void DeclareFields(TypeBuilder<AnimatorStateHook>& type);

    const std::string& State() const { return state_; }
    void SetState(std::string state) { state_ = std::move(state); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    virtual void OnStateEnter(Animator&) {}
    virtual void OnStateExit(Animator&) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string state_;
    int layer_ = 0;
    Ref<Animator> animator_;
};

}  // namespace Engine

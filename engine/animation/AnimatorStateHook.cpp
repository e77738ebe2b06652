/*
 * Connects a hook component to the animator on the same object while the hook is enabled. OnEnable
 * finds the animator, warns about a state or layer it lacks, and registers; OnDisable undoes the
 * registration.
 */
#include "engine/animation/AnimatorStateHook.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

BRAKMOR_REFLECT(AnimatorStateHook) { AnimatorStateHook::DeclareFields(type); }

void AnimatorStateHook::DeclareFields(TypeBuilder<AnimatorStateHook>& type) {
    type.Field("State", &AnimatorStateHook::state_).Field("Layer", &AnimatorStateHook::layer_);
}

void AnimatorStateHook::OnEnable() {
    Animator* animator = Owner().GetComponent<Animator>();
    if (!animator) {
        Log::Warning(GetType().name + " on '" + Owner().Name() + "': no Animator on the object; the hook never fires");
        return;
    }
    // The check only warns. The hook registers anyway, because its state, its layer or the
    // controller can still change later.
    if (const auto& c = animator->Controller()) {
        const auto& layers = c->Layers();
        if (layer_ < 0 || layer_ >= static_cast<int>(layers.size()) ||
            layers[static_cast<size_t>(layer_)].FindState(state_) < 0)
            Log::Warning(GetType().name + " on '" + Owner().Name() + "': the animator has no state '" + state_ +
                         "' in layer " + std::to_string(layer_) + "; the hook never fires");
    }
    animator->AddStateHook(*this);
    animator_ = animator;
}

void AnimatorStateHook::OnDisable() {
    // The Ref yields null once the animator is gone, and then there is nothing to unregister from.
    if (Animator* a = animator_.Get()) a->RemoveStateHook(*this);
    animator_.Reset();
}

}  // namespace Engine

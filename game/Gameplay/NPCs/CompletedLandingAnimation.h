#pragma once
#include "engine/animation/AnimatorStateHook.h"

namespace Brakmor {

// On the animator's landing state: the human carries on with what it meant to do when the
// landing has played.
class CompletedLandingAnimation : public Engine::AnimatorStateHook {
    BRAKMOR_REFLECTED(CompletedLandingAnimation, Engine::AnimatorStateHook)

public:
    void OnStateExit(Engine::Animator& animator) override;
};

}  // namespace Brakmor

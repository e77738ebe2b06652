#pragma once
#include <cstdint>

namespace Brakmor {

// The value of the animator's "AnimationState" parameter: the human's stance or fall.
enum class CharacterAnimatorState : std::int32_t {
    Idle = 0,
    Standing = 0,
    Stand = 0,
    Crouch = 10,
    Crouching = 10,
    CrouchingIdle = 10,
    Prone = 20,
    ProneIdle = 20,
    Falling = 30,
    Landed = 31,
};

}  // namespace Brakmor

/*
 * Choices for what a kill zone removes: the whole object or its body.
 */
#pragma once
#include <cstdint>

namespace KorVane::Combat::Fragments {

enum class KillZoneBehaviour : std::uint8_t {
    Destroy = 0,
    Deactivate = 1,
    DestroyRigidbody = 2,
    DeactivateRigidbody = 3
};

}  // namespace KorVane::Combat::Fragments

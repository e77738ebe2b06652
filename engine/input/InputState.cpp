/*
 * Answers queries about a control by switching on its kind and reading the field that holds that
 * device's state. Buttons read as 1 or 0, and Vector hands the kinds it doesn't list to Button,
 * putting the result in x.
 */
#include "engine/input/InputState.h"

#include <SDL.h>

namespace Engine {

float InputState::Button(const InputControl& c) const {
    using K = InputControl::Kind;
    switch (c.kind) {
        case K::MouseLeft: return mouseButtons[0] ? 1.0f : 0.0f;
        case K::MouseRight: return mouseButtons[1] ? 1.0f : 0.0f;
        case K::MouseMiddle: return mouseButtons[2] ? 1.0f : 0.0f;
        case K::TouchPress: return touchDown ? 1.0f : 0.0f;
        case K::Key: return keysDown.count(c.key) ? 1.0f : 0.0f;
        // Escape counts for Back as well as Cancel, so a single press turns both on.
        case K::Back: return (keysDown.count(SDLK_AC_BACK) || keysDown.count(SDLK_ESCAPE)) ? 1.0f : 0.0f;
        case K::Submit: return keysDown.count(SDLK_RETURN) ? 1.0f : 0.0f;
        case K::Cancel: return keysDown.count(SDLK_ESCAPE) ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

Vector2 InputState::Vector(const InputControl& c) const {
    using K = InputControl::Kind;
    switch (c.kind) {
        case K::MousePosition: return mousePosition;
        case K::TouchPosition: return touchPosition;
        case K::MouseScroll: return scroll;
        default: return {Button(c), 0};
    }
}

// Buttons and scroll give false here even while they are held or moving.
bool InputState::HasValue(const InputControl& c) const {
    using K = InputControl::Kind;
    if (c.kind == K::MousePosition) return mouseSeen;
    if (c.kind == K::TouchPosition) return touchSeen;
    return false;
}

}  // namespace Engine

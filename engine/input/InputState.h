#pragma once
#include <set>

#include "engine/input/InputControl.h"
#include "engine/math/Vector2.h"

namespace Engine {

// What the devices report now. Positions are screen pixels with the origin at the bottom left.
class InputState {
public:
    Vector2 mousePosition;
    bool mouseSeen = false;
    bool mouseButtons[3] = {false, false, false};
    Vector2 scroll;
    Vector2 touchPosition;
    bool touchSeen = false;
    bool touchDown = false;
    std::set<int> keysDown;

    float Button(const InputControl& c) const;
    Vector2 Vector(const InputControl& c) const;
    // A position control that has a value (its device has reported a position).
    bool HasValue(const InputControl& c) const;
};

}  // namespace Engine

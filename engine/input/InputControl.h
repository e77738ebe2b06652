#pragma once
#include <string_view>

namespace Engine {

// A control that a binding path names. Paths:
//   "<Mouse>/position", "<Mouse>/leftButton", "<Mouse>/rightButton", "<Mouse>/middleButton",
//   "<Mouse>/scroll", "<Touchscreen>/primaryTouch/position" (or "<Touchscreen>/position"),
//   "<Touchscreen>/primaryTouch/press" (or "<Touchscreen>/press"), "<Keyboard>/<key>" (key
//   names such as escape, enter, space, tab, backspace, upArrow, a, 1), "*/{Back}" (the
//   system back key: Android back and keyboard escape), "*/{Submit}", "*/{Cancel}".
// Paths of devices this platform does not have (gamepads, joysticks, XR, pens) are valid
// and never actuate.
struct InputControl {
    enum class Kind {
        None,
        MousePosition,
        MouseLeft,
        MouseRight,
        MouseMiddle,
        MouseScroll,
        TouchPosition,
        TouchPress,
        Key,
        Back,
        Submit,
        Cancel,
        Absent,  // a device this platform does not have
    };

    Kind kind = Kind::None;
    int key = 0;  // SDL keycode for Kind::Key

    bool operator==(const InputControl&) const = default;
    bool IsVector() const {
        return kind == Kind::MousePosition || kind == Kind::TouchPosition || kind == Kind::MouseScroll;
    }

    // Kind::None for a path that cannot be read.
    static InputControl Parse(std::string_view path);
};

}  // namespace Engine

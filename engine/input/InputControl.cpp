/*
 * Translates a binding path into a control kind and, for keyboard keys, an SDL keycode. Parse
 * lower-cases the whole path once, then tries the exact names, the keyboard prefix and last the
 * bare device prefixes. That order matters because the last list also contains the mouse and
 * touchscreen, and would otherwise swallow their supported controls.
 */
#include "engine/input/InputControl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

int KeyCode(std::string_view name) {
    static const struct {
        const char* name;
        int key;
    } table[] = {
        {"escape", SDLK_ESCAPE},    {"enter", SDLK_RETURN},        {"space", SDLK_SPACE},
        {"tab", SDLK_TAB},          {"backspace", SDLK_BACKSPACE}, {"uparrow", SDLK_UP},
        {"downarrow", SDLK_DOWN},   {"leftarrow", SDLK_LEFT},      {"rightarrow", SDLK_RIGHT},
        {"leftshift", SDLK_LSHIFT}, {"rightshift", SDLK_RSHIFT},   {"delete", SDLK_DELETE},
    };
    const std::string lower = Lower(name);
    for (const auto& e : table)
        if (lower == e.name) return e.key;
    // SDL keycodes of letters and digits equal their lower-case ASCII codes, so "A" becomes 'a',
    // which is 97.
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) return lower[0];
    return 0;
}

}  // namespace

InputControl InputControl::Parse(std::string_view path) {
    using K = Kind;
    const std::string p = Lower(path);
    if (p == "<mouse>/position") return {K::MousePosition};
    if (p == "<mouse>/leftbutton") return {K::MouseLeft};
    if (p == "<mouse>/rightbutton") return {K::MouseRight};
    if (p == "<mouse>/middlebutton") return {K::MouseMiddle};
    if (p == "<mouse>/scroll") return {K::MouseScroll};
    if (p == "<touchscreen>/primarytouch/position" || p == "<touchscreen>/position") return {K::TouchPosition};
    if (p == "<touchscreen>/primarytouch/press" || p == "<touchscreen>/press") return {K::TouchPress};
    if (p == "*/{back}") return {K::Back};
    if (p == "*/{submit}") return {K::Submit};
    if (p == "*/{cancel}") return {K::Cancel};
    if (p.rfind("<keyboard>/", 0) == 0) {
        // 11 is the length of "<keyboard>/", so "<Keyboard>/upArrow" leaves "uparrow" for the
        // table.
        const int key = KeyCode(std::string_view(p).substr(11));
        return key ? InputControl{K::Key, key} : InputControl{};
    }
    // A known device with a control not listed above, such as "<Mouse>/delta", becomes Absent
    // rather than None, so InputAction keeps the binding without logging an error.
    for (const char* device : {"<gamepad>", "<joystick>", "<xrcontroller>", "<xrhmd>", "<pen>", "<trackeddevice>",
                               "<pointer>", "<mouse>", "<touchscreen>", "*/"})
        if (p.rfind(device, 0) == 0) return {K::Absent};
    return {};
}

}  // namespace Engine

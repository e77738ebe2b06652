#pragma once

namespace KorVane::Debugging {

// The diagnostic overlay of the desktop build: frame rate, the renderer's counters and the
// process's memory in the top-left corner, over everything else, shown and hidden by a key.
class DebugOverlay {
public:
    static constexpr const char* ObjectName = "DebugOverlay";

    // Shows the overlay in the active scene, or removes it when it is shown. False without a scene.
    static bool Toggle();
    static bool Shown();
};

}  // namespace KorVane::Debugging

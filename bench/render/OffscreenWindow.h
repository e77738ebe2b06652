#pragma once
#include <cstdlib>
#include <memory>

#include "engine/render/Window.h"

// A hidden 1280x720 window with a GLES 3 context, offscreen unless SDL_VIDEODRIVER says
// otherwise; null when none opens. Lives until the benchmark exits.
inline Engine::Window* SharedOffscreenWindow() {
    static std::unique_ptr<Engine::Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::WindowSettings s;
        s.width = 1280;
        s.height = 720;
        s.vsync = 0;
        s.hidden = true;
        return Engine::Window::Open(s);
    }();
    return window.get();
}

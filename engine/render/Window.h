#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string title = "Brakmor";
    int width = 1280;
    int height = 720;
    int vsync = 1;  // swap interval: 0 off, 1 every refresh
    bool resizable = true;
    bool hidden = false;
};

// The SDL window and its GLES 3 context (depth 24, stencil 8). With SDL_VIDEODRIVER=offscreen
// it runs without a display. Keeps Application's screen size in step with the drawable.
class Window {
public:
    // Null (logged with SDL's reason) when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Reads the drawable size again (after a resize event) and updates the screen size.
    void RefreshSize();
    void SetVSync(int interval);
    int VSync() const { return vsync_; }
    void MakeCurrent();
    void Swap();
    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int vsync_ = 0;
};

}  // namespace Engine

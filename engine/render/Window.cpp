/*
 * Opens an SDL window with an OpenGL ES context and passes its drawable size and swap interval on
 * to the application. Opening goes in a fixed order: video subsystem, context attributes, window,
 * context, then the settings that need a current context. A failure at any of the first, window or
 * context steps is logged and gives null, with what was already acquired released. The window
 * object owns both handles and one start of the video subsystem.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: SDL video does not start: ") + SDL_GetError());
        return nullptr;
    }
    // The attributes must be set before the window is created, since SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        // The destructor stops the subsystem only when there is a window, so this path has to do
        // it itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(std::string("Window: no GLES 3 context: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    // The swap interval applies to the current context, so this comes before SetVSync.
    w->MakeCurrent();
    w->SetVSync(settings.vsync);
    w->RefreshSize();
    return w;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::RefreshSize() {
    // Drawable pixels can outnumber window units: on a display scaled by 2, a 1280x720 window can
    // give 2560x1440.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Application::SetScreenSize(width_, height_);
}

void Window::SetVSync(int interval) {
    // Not every driver can change it (the offscreen one cannot); the request is kept anyway.
    if (SDL_GL_SetSwapInterval(interval) != 0)
        Log::Info(std::string("Window: swap interval not set: ") + SDL_GetError());
    vsync_ = interval;
    Application::SetVSyncCount(interval);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace Engine

#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SceneHelpers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace RenderTest {

// A suite drawing into a hidden 320x240 window on Mesa's software rasteriser
// (SDL_VIDEODRIVER=offscreen); each test starts with an empty world on the GLES 3 backend.
class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 320, HEIGHT = 240;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::WindowSettings s;
        s.width = WIDTH;
        s.height = HEIGHT;
        s.hidden = true;
        s.vsync = 0;
        window = Engine::Window::Open(s).release();
    }
    static void TearDownTestSuite() {
        ResetAll();  // GPU objects go while the context is alive
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no offscreen GLES context";
        ResetAll();
        window->RefreshSize();
        auto backend = Engine::CreateRenderBackend("gles3");
        ASSERT_NE(backend, nullptr);
        renderer = &Engine::World::Current().System<Engine::Renderer>();
        renderer->SetBackend(std::move(backend));
    }
    void TearDown() override { ResetAll(); }

    // Steps a frame and reads it back, rows bottom to top.
    std::vector<Engine::Color32> Frame() {
        Engine::World::Current().Step(1.0f / 60);
        std::vector<Engine::Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
        EXPECT_EQ(w, WIDTH);
        EXPECT_EQ(h, HEIGHT);
        return pixels;
    }

    static inline Engine::Window* window = nullptr;
    Engine::Renderer* renderer = nullptr;
};

}  // namespace RenderTest

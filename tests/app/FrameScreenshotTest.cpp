#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameScreenshot.h"
#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

// Keeps a 2 x 2 picture; nothing else.
class PictureBackend : public Engine::RenderBackend {
public:
    // Switched by the test between rounds; false makes ReadPixels fail.
    bool keepsPicture = true;
    const char* Name() const override { return "picture"; }
    void BeginFrame(const Engine::FrameInfo&) override {}
    void BeginCamera(const Engine::CameraPassInfo&) override {}
    void SetMaterial(const Engine::Material&) override {}
    void DrawMesh(const Engine::Mesh&, int, const Engine::Matrix4x4&, bool) override {}
    void DrawMeshInstanced(const Engine::Mesh&, int, std::span<const Engine::Matrix4x4>, std::span<const Engine::Color>,
                           bool) override {}
    void BeginShadowPass(const Engine::ShadowPassInfo&) override {}
    void DrawShadowCasters(const Engine::Mesh&, uint32_t, uint32_t, std::span<const Engine::Matrix4x4>) override {}
    void EndShadowPass() override {}
    void DrawCanvas(std::span<const Engine::CanvasVertex>, std::span<const uint32_t>,
                    std::span<const Engine::CanvasRun>, const Engine::Matrix4x4&, bool) override {}
    void EndCameras() override {}
    void EndFrame() override {}
    bool ReadPixels(std::vector<Engine::Color32>& pixels, int& width, int& height) override {
        if (!keepsPicture) return false;
        width = height = 2;
        // Four pixels for the 2 x 2 size, since the count has to equal width times height.
        pixels.assign(4, Engine::Color32{200, 100, 50, 255});
        return true;
    }
};

TEST(FrameScreenshot, TheFrameIsPresentedBeforeThePictureIsEncoded) {
    // Starts from a new world, so no renderer set up by an earlier test is reused.
    Engine::World::Reset();
    auto backend = std::make_unique<PictureBackend>();
    // Taken before the move below. The renderer owns the backend from then on, and this pointer is
    // valid only as long as the backend lives there.
    PictureBackend* picture = backend.get();
    Engine::Renderer& renderer = Engine::World::Current().System<Engine::Renderer>();
    renderer.SetBackend(std::move(backend));
    const fs::path path = fs::temp_directory_path() / ("brakmor-shot-" + std::to_string(::getpid()) + ".png");

    for (const bool keepsPicture : {true, false}) {
        // The first round leaves a file behind, which would make the checks of the second round
        // fail.
        fs::remove(path);
        picture->keepsPicture = keepsPicture;
        int presents = 0;
        const bool saved = Brakmor::FrameScreenshot::PresentAndSave(
            renderer,
            [&] {
                ++presents;
                // The file was removed before the call, so finding it here means it was written
                // too early.
                EXPECT_FALSE(fs::exists(path)) << "encoded before the frame was presented";
            },
            path.string());
        EXPECT_EQ(saved, keepsPicture);
        // Counted for both rounds: a failed read must not cost the player the frame, nor show it
        // twice.
        EXPECT_EQ(presents, 1) << "presented whatever happens to the picture";
        EXPECT_EQ(fs::exists(path), keepsPicture);
    }
    fs::remove(path);
    Engine::World::Reset();
}

}  // namespace

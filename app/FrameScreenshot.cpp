/*
 * Saves the renderer's picture as a PNG around the caller's present step, passing any failure back
 * as false.
 */
#include "app/FrameScreenshot.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color32.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"

namespace Brakmor {

bool FrameScreenshot::PresentAndSave(Engine::Renderer& renderer, const std::function<void()>& present,
                                     const std::string& path) {
    std::vector<Engine::Color32> pixels;
    int width = 0, height = 0;
    const bool read = renderer.ReadPixels(pixels, width, height);
    present();
    // The read result is only acted on here, so a renderer without a picture still gets its frame
    // presented.
    if (!read) {
        Engine::Log::Error("screenshot: the " + std::string(renderer.Backend().Name()) + " renderer keeps no picture");
        return false;
    }
    return Engine::PngWriter::Write(path, width, height, pixels);
}

}  // namespace Brakmor

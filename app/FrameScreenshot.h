#pragma once
#include <functional>
#include <string>

namespace Engine {
class Renderer;
}

namespace Brakmor {

// The last frame's picture as a PNG. The pixels are read before the frame is presented (a
// swap may discard them) and encoded after it, so the encoding never holds the frame back.
class FrameScreenshot {
public:
    // False (logged) when there is no picture or the file cannot be written; `present` runs
    // either way.
    static bool PresentAndSave(Engine::Renderer& renderer, const std::function<void()>& present,
                               const std::string& path);
};

}  // namespace Brakmor

#pragma once
#include <array>

namespace Engine {

// Keeps at most two frames queued on the GPU. Without a wait the driver accepts frame after
// frame (an offscreen or unpaced swap never blocks) and its queue, and memory, grow without
// limit. Needs the context current for every call.
class Gles3FrameFences {
public:
    static constexpr int FRAMES_IN_FLIGHT = 2;

    Gles3FrameFences() = default;
    Gles3FrameFences(const Gles3FrameFences&) = delete;
    Gles3FrameFences& operator=(const Gles3FrameFences&) = delete;
    ~Gles3FrameFences();

    // Before a frame's first command: waits until the frame FRAMES_IN_FLIGHT back has finished.
    void WaitForSlot();
    // After a frame's last command: marks it.
    void MarkFrameEnd();

private:
    std::array<void*, FRAMES_IN_FLIGHT> fences_{};  // GLsync
    int next_ = 0;
    bool warned_ = false;
};

}  // namespace Engine

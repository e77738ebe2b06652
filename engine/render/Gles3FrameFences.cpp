#include "engine/render/Gles3FrameFences.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// A frame that takes longer than this is a stuck driver, not a slow one: drawing goes on
// rather than hanging the game.
constexpr uint64_t TIMEOUT_NS = 2'000'000'000;
}  // namespace

Gles3FrameFences::~Gles3FrameFences() {
    for (void* f : fences_)
        if (f) glDeleteSync(static_cast<GLsync>(f));
}

void Gles3FrameFences::WaitForSlot() {
    void*& slot = fences_[static_cast<size_t>(next_)];
    if (!slot) return;
    const GLenum result = glClientWaitSync(static_cast<GLsync>(slot), GL_SYNC_FLUSH_COMMANDS_BIT, TIMEOUT_NS);
    if ((result == GL_TIMEOUT_EXPIRED || result == GL_WAIT_FAILED) && !warned_) {
        warned_ = true;
        Log::Warning("gles3 renderer: a frame did not finish on the GPU in time; drawing on");
    }
    glDeleteSync(static_cast<GLsync>(slot));
    slot = nullptr;
}

void Gles3FrameFences::MarkFrameEnd() {
    void*& slot = fences_[static_cast<size_t>(next_)];
    if (slot) glDeleteSync(static_cast<GLsync>(slot));
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without a flush the fence may sit in the client's queue and the wait two frames on
    // would have to flush everything at once.
    glFlush();
    next_ = (next_ + 1) % FRAMES_IN_FLIGHT;
}

}  // namespace Engine

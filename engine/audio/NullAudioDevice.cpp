/*
 * Steps the mixer without a real output: voices merely advance unless capture is on, when block_
 * receives the mixed stereo samples.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

#include <algorithm>

namespace Engine {

void NullAudioDevice::Render(VoiceMixer& mixer, int frames) {
    if (!capture_) {
        block_.clear();
        mixer.Advance(frames, rate_);
        return;
    }
    block_.resize(static_cast<size_t>(2 * std::max(frames, 0)));
    if (frames > 0) mixer.Mix(block_.data(), frames, rate_);
}

}  // namespace Engine

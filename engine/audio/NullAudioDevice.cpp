#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace Engine {

void NullAudioDevice::Render(VoiceMixer& mixer, int frames) {
    block_.resize(static_cast<size_t>(2 * frames));
    if (frames > 0) mixer.Mix(block_.data(), frames, rate_);
}

}  // namespace Engine

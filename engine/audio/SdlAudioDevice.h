#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// The default SDL output, stereo float. Its callback only reads the voice mixer.
class SdlAudioDevice : public AudioDevice {
public:
    // Null (logged) when SDL's audio cannot start or no device opens.
    static std::unique_ptr<SdlAudioDevice> Open(VoiceMixer& mixer);
    ~SdlAudioDevice() override;

    int SampleRate() const override { return rate_; }
    bool PullsItself() const override { return true; }

private:
    SdlAudioDevice(unsigned device, int rate) : device_(device), rate_(rate) {}
    unsigned device_;
    int rate_;
};

}  // namespace Engine

#pragma once
#include <vector>

namespace Engine {

class VoiceMixer;

// Where mixed sound goes. The SDL device pulls from the mixer in its own callback; the null
// device is pulled by the audio system once a frame for the frame's duration.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int SampleRate() const = 0;
    // True when the device mixes by itself (a real output).
    virtual bool PullsItself() const = 0;
    // Null device only: mixes `frames` frames now.
    virtual void Render(VoiceMixer& /*mixer*/, int /*frames*/) {}
};

// No output: voices move on in time and nothing is mixed. A test that listens turns capture
// on and reads the last block.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 44100) : rate_(sampleRate) {}
    int SampleRate() const override { return rate_; }
    bool PullsItself() const override { return false; }
    void Render(VoiceMixer& mixer, int frames) override;
    void SetCapture(bool capture) { capture_ = capture; }
    // Interleaved stereo of the last Render while capturing; empty otherwise.
    const std::vector<float>& LastBlock() const { return block_; }

private:
    int rate_;
    bool capture_ = false;
    std::vector<float> block_;
};

}  // namespace Engine

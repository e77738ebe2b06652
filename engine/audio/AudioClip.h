#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace Engine {

// Decoded sound: interleaved float samples in [-1, 1] (one or two channels).
class AudioClip : public Asset {
public:
    AudioClip(std::vector<float> samples, int sampleRate, int channels);

    // Reads a PCM WAV file (8 or 16 bit, mono or stereo); null with a logged error otherwise.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // The same from the bytes of a file; `origin` names it in errors.
    static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<unsigned char>& bytes, const std::string& origin);

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int Frames() const { return static_cast<int>(samples_.size()) / channels_; }
    // Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& Samples() const { return samples_; }
    // Channel value at a frame (0 outside the clip); a mono clip gives its one channel.
    float Sample(int frame, int channel) const;

private:
    std::vector<float> samples_;
    int sampleRate_;
    int channels_;
};

}  // namespace Engine

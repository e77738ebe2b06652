#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class AudioClip;

// The mix list shared by the main thread and the device's callback. The main thread starts,
// adjusts and stops voices and reads their progress; Mix (any thread) adds every voice into
// a stereo float buffer. Voices hold their clips, never scene objects.
class VoiceMixer {
public:
    using VoiceId = uint64_t;

    struct Settings {
        float pitch = 1;  // playback speed; negative is taken as 0
        float left = 1;   // gain of each output channel
        float right = 1;
        bool loop = false;
    };

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const Settings& settings, double startFrame = 0);
    void Adjust(VoiceId id, const Settings& settings);
    void Stop(VoiceId id);
    // False once the voice has ended or was stopped; `frame` is its position in clip frames.
    bool Playing(VoiceId id, double* frame = nullptr) const;
    void Seek(VoiceId id, double frame);
    int ActiveCount() const;

    // Adds `frames` stereo frames at `outputRate` into `out` (interleaved L R) after zeroing
    // it. A peak limiter keeps the sum under `Ceiling`: many shots at once turn the mix down
    // and it comes back over about `ReleaseSeconds`, instead of clipping into distortion.
    void Mix(float* out, int frames, int outputRate);
    static constexpr float Ceiling = 0.95f;
    static constexpr float ReleaseSeconds = 0.25f;
    // Moves every voice on by `frames` output frames, as Mix would, without making a sound:
    // where nothing listens, clips still end on time.
    void Advance(int frames, int outputRate);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        Settings settings;
        double frame;
        bool ended;
    };
    void Limit(float* out, int frames, int outputRate);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    float limiterGain_ = 1;  // the mix bus gain, only Mix touches it
};

}  // namespace Engine

#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioListener;
class AudioSource;

// Plays the audio sources: after the per-frame callbacks it hands every playing source's
// volume, pitch, mixer-group gain and position relative to the listener to the voice mixer,
// and reads back what has finished. Starts with the null device; OpenDevice("sdl") switches
// to the real output, falling back to the null device when none opens.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // "sdl" or "null"; false (and the null device) when the named one cannot be used.
    bool OpenDevice(std::string_view backend);
    AudioDevice& Device() { return *device_; }
    // The null device, or null when a real device is open.
    NullAudioDevice* Null() { return dynamic_cast<NullAudioDevice*>(device_.get()); }
    VoiceMixer& Mixer() { return mixer_; }

    int Order() const override { return 60; }
    void Update() override;

    // Sources register when they start a voice.
    void Track(AudioSource& source);

    // The first active listener, or null. Looked up again only after a listener was enabled
    // or disabled: a scan of every object for each playing source was most of a busy frame.
    const AudioListener* Listener();
    // Listeners call this when they are enabled or disabled.
    void ListenersChanged() { listenerKnown_ = false; }

private:
    VoiceMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Ref<AudioSource>> sources_;
    Ref<AudioListener> listener_;
    bool listenerKnown_ = false;
    double owedFrames_ = 0;
};

}  // namespace Engine

/*
 * Owns the voice mixer and the output device, and on each Update passes the sources' settings to
 * the mixer and collects what has ended. A device that pulls by itself asks the mixer for sound on
 * its own; any other is rendered from Update, by real elapsed time. References that no longer lead
 * to a source are dropped before the rest are refreshed.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {}

AudioSystem::~AudioSystem() { device_.reset(); }  // stops a real device's callback first

bool AudioSystem::OpenDevice(std::string_view backend) {
    if (backend == "null") {
        device_ = std::make_unique<NullAudioDevice>();
        return true;
    }
    if (backend == "sdl") {
        // The old device closes before the next opens, because SDL outputs share one callback
        // context that Open overwrites.
        device_.reset();
        if (auto sdl = SdlAudioDevice::Open(mixer_)) {
            device_ = std::move(sdl);
            return true;
        }
    } else {
        Log::Error("audio: unknown output '" + std::string(backend) + "'; playing silently");
    }
    // device_ may be empty after the reset above, and Device() and Update dereference it without a
    // check.
    device_ = std::make_unique<NullAudioDevice>();
    return false;
}

const AudioListener* AudioSystem::Listener() {
    if (!listenerKnown_) {
        listener_ = World::Current().FindActive<AudioListener>();
        listenerKnown_ = true;
    }
    return listener_.Get();
}

void AudioSystem::Track(AudioSource& source) {
    for (const auto& s : sources_)
        if (s.Get() == &source) return;
    sources_.emplace_back(&source);
}

void AudioSystem::Update() {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (const auto& s : sources_) s->Refresh(mixer_);
    if (!device_->PullsItself()) {
        // The fraction of a frame is carried over: 0.0167 s at 44100 Hz is 736.47 frames, so 736
        // are rendered and 0.47 waits for the next update.
        owedFrames_ += static_cast<double>(Time::UnscaledDeltaTime()) * device_->SampleRate();
        const int frames = static_cast<int>(std::floor(owedFrames_));
        owedFrames_ -= frames;
        device_->Render(mixer_, frames);
        // What ended in this block reads as ended in this frame.
        for (const auto& s : sources_) s->Refresh(mixer_);
    }
}

}  // namespace Engine

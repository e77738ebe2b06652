/*
 * Starts voices in the audio system's mixer and keeps only their ids. The main clip has one id,
 * whose progress is mirrored into time_ and playing_; each one-shot keeps its id with its own
 * volume scale. Play and PlayOneShot register the source with the system, whose Update calls
 * Refresh to push fresh settings and forget voices that have ended. Disabling or destroying the
 * source stops everything it plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace Engine {

BRAKMOR_REFLECT(AudioSource) {
    type.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Pitch", &AudioSource::Pitch)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnEnable", &AudioSource::PlayOnEnable)
        .Field("SpatialBlend", &AudioSource::SpatialBlend)
        .Field("MinDistance", &AudioSource::MinDistance)
        .Field("MaxDistance", &AudioSource::MaxDistance)
        .Field("OutputGroup", &AudioSource::OutputGroup);
}

VoiceMixer::Settings AudioSource::CurrentSettings(float volumeScale) const {
    float gain = std::max(0.0f, Volume * volumeScale);
    if (OutputGroup) gain *= OutputGroup->EffectiveGain();
    float pan = 0;
    const float blend = Math::Clamp01(SpatialBlend);
    if (blend > 0) {
        if (const AudioListener* listener = World::Current().System<AudioSystem>().Listener()) {
            const Vector3 relative = listener->Node().InverseTransformPoint(Node().Position());
            const float distance = relative.Magnitude();
            const float minimum = std::max(0.0001f, MinDistance);
            const float maximum = std::max(minimum, MaxDistance);
            // With MinDistance 1 and MaxDistance 500, a distance of 4 gives 0.25, and 1000 is held
            // at 1 / 500 = 0.002. The lower bound on minimum keeps the division off zero.
            const float falloff = distance <= minimum ? 1.0f : minimum / std::min(distance, maximum);
            gain *= Math::Lerp(1.0f, falloff, blend);
            // A source right at the listener has no direction, so the pan stays centred instead of
            // dividing by almost zero.
            if (distance > 1e-5f) pan = Math::Clamp(relative.x / distance, -1.0f, 1.0f) * blend;
        }
    }
    VoiceMixer::Settings s;
    s.pitch = Pitch;
    // Panning only turns the far side down: pan 0.5 leaves the right at full gain and halves the
    // left.
    s.left = gain * std::min(1.0f, 1.0f - pan);
    s.right = gain * std::min(1.0f, 1.0f + pan);
    s.loop = Loop;
    return s;
}

void AudioSource::Play() {
    AudioSystem& system = World::Current().System<AudioSystem>();
    if (voice_) system.Mixer().Stop(voice_);
    // Reset before the clip check, so that a source without a clip ends up stopped and not with
    // the old voice's state.
    voice_ = 0;
    time_ = 0;
    playing_ = false;
    if (!Clip) {
        Log::Warning("audio source on '" + Owner().Name() + "' has no clip to play");
        return;
    }
    voice_ = system.Mixer().Start(Clip, CurrentSettings(1));
    // Start returns 0 for a clip without frames, and the source then counts as not playing.
    playing_ = voice_ != 0;
    system.Track(*this);
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    AudioSystem& system = World::Current().System<AudioSystem>();
    VoiceMixer::Settings s = CurrentSettings(volumeScale);
    // CurrentSettings copies Loop from the main clip, which would keep a one-shot sounding until
    // stopped.
    s.loop = false;
    if (const auto id = system.Mixer().Start(std::move(clip), s)) {
        oneShots_.emplace_back(id, volumeScale);
        system.Track(*this);
    }
}

void AudioSource::Stop() {
    // The system may be gone already; the source's own state is reset below either way.
    if (AudioSystem* system = World::Current().FindSystem<AudioSystem>()) {
        if (voice_) system->Mixer().Stop(voice_);
        for (const auto& [id, scale] : oneShots_) system->Mixer().Stop(id);
    }
    voice_ = 0;
    oneShots_.clear();
    playing_ = false;
    time_ = 0;
}

void AudioSource::SetTime(float seconds) {
    // Without a voice only the stored time changes, and the next Play sets it back to 0. With one,
    // seconds become clip frames: 1.5 s at 44100 Hz is frame 66150.
    time_ = std::max(0.0f, seconds);
    if (voice_ && Clip)
        World::Current().System<AudioSystem>().Mixer().Seek(voice_, static_cast<double>(time_) * Clip->SampleRate());
}

void AudioSource::Refresh(VoiceMixer& mixer) {
    if (voice_) {
        double frame = 0;
        if (mixer.Playing(voice_, &frame)) {
            mixer.Adjust(voice_, CurrentSettings(1));
            time_ = Clip ? static_cast<float>(frame / Clip->SampleRate()) : 0;
        } else {
            voice_ = 0;
            playing_ = false;
            time_ = 0;
        }
    }
    // Each one-shot gets its own scale again on every refresh, so changes of Volume, position or
    // group reach it while it sounds.
    std::erase_if(oneShots_, [&](const auto& shot) {
        if (!mixer.Playing(shot.first)) return true;
        VoiceMixer::Settings s = CurrentSettings(shot.second);
        s.loop = false;
        mixer.Adjust(shot.first, s);
        return false;
    });
}

void AudioSource::OnEnable() {
    if (PlayOnEnable && Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine

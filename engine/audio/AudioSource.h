#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Component.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

// Plays clips on its object. Volume and pitch apply at once to what plays; playback runs in
// real time (pitch, not the time scale, sets its speed). Spatial blend 0 is plain stereo, 1
// fully positional: beyond MinDistance the sound falls off as MinDistance / distance, down
// to its level at MaxDistance, and pans with the listener's left and right.
class AudioSource : public Component {
    BRAKMOR_REFLECTED(AudioSource, Component)
public:
    AssetRef<AudioClip> Clip;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    // Starts the clip whenever the object becomes active.
    bool PlayOnEnable = false;
    float SpatialBlend = 0;
    float MinDistance = 1;
    float MaxDistance = 500;
    // Null plays straight to the master output.
    AssetRef<AudioMixerGroup> OutputGroup;

    // Starts Clip from the beginning (stopping what it played before).
    void Play();
    // Plays a clip once beside the main clip, at Volume x volumeScale.
    void PlayOneShot(AssetRef<AudioClip> clip, float volumeScale = 1);
    // Stops the clip and the one-shots.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    float Time() const { return time_; }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the audio system.
    VoiceMixer::Settings CurrentSettings(float volumeScale) const;
    void Refresh(VoiceMixer& mixer);

private:
    VoiceMixer::VoiceId voice_ = 0;
    std::vector<std::pair<VoiceMixer::VoiceId, float>> oneShots_;  // voice, volume scale
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace Engine

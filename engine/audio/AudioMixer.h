#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace Engine {

class AudioMixer;

// A bus of the mixer: its volume in decibels applies to everything routed to it and to its
// child groups. The volume is run-time state of the shared asset (main thread only).
class AudioMixerGroup : public Asset {
public:
    AudioMixerGroup(std::string name, const AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}

    const std::string& Name() const { return name_; }
    const AudioMixerGroup* Parent() const { return parent_; }
    float VolumeDecibels() const { return volumeDb_; }
    void SetVolumeDecibels(float db) const;
    // Linear gain of this group and every group above it.
    float EffectiveGain() const;

private:
    std::string name_;
    const AudioMixerGroup* parent_;
    mutable float volumeDb_ = 0;
};

// Groups under a "Master" group, and float parameters exposed by name, each driving one
// group's volume in decibels (for example "SoundVolume" and "MusicVolume").
class AudioMixer : public Asset {
public:
    static constexpr float MinimumDecibels = -80.0f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Null (logged) when the name is taken or the parent unknown.
    std::shared_ptr<const AudioMixerGroup> AddGroup(std::string name, std::string_view parent = "Master");
    std::shared_ptr<const AudioMixerGroup> FindGroup(std::string_view name) const;
    std::shared_ptr<const AudioMixerGroup> Master() const { return groups_.front(); }
    // False (logged) when the group is unknown.
    bool ExposeParameter(std::string name, std::string_view group);

    // Run-time parameter values (decibels, floored at MinimumDecibels); false for an unknown name.
    bool SetFloat(std::string_view parameter, float decibels) const;
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Volume 1 is 0 dB, 0.1 is -20 dB; silence and anything below -80 dB is -80 dB.
    static float LinearToDecibels(float volume);
    // -80 dB and below is silence.
    static float DecibelsToLinear(float decibels);

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> parameters_;
};

}  // namespace Engine

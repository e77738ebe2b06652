/*
 * Turns a tree of named groups, each with a volume in decibels, into linear gains, and lets
 * callers drive a group's volume through an exposed parameter name. A parameter shares ownership
 * of its group, so SetFloat writes the same volume that EffectiveGain later multiplies up the
 * parent chain. A group has to exist before a parameter can be bound to it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

void AudioMixerGroup::SetVolumeDecibels(float db) const { volumeDb_ = std::max(AudioMixer::MinimumDecibels, db); }

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    // Gains multiply where decibels add: a group at -20 dB under a master at -20 dB gives 0.1 x
    // 0.1 = 0.01. One group at the floor gives 0 and silences all below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DecibelsToLinear(g->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer() { groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr)); }

std::shared_ptr<const AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string_view parent) {
    if (FindGroup(name)) {
        Log::Error("audio mixer '" + AssetName() + "': a group '" + name + "' exists already");
        return nullptr;
    }
    auto p = FindGroup(parent);
    if (!p) {
        Log::Error("audio mixer '" + AssetName() + "': no parent group '" + std::string(parent) + "' for '" + name +
                   "'");
        return nullptr;
    }
    // The child keeps a raw parent pointer; groups_ owns the parent, and no method removes a
    // group.
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), p.get()));
    return groups_.back();
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g;
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string name, std::string_view group) {
    for (const auto& g : groups_)
        if (g->Name() == group) {
            parameters_[std::move(name)] = g;
            return true;
        }
    Log::Error("audio mixer '" + AssetName() + "': no group '" + std::string(group) + "' for parameter '" + name + "'");
    return false;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second->SetVolumeDecibels(std::isnan(decibels) ? MinimumDecibels : decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = it->second->VolumeDecibels();
    return true;
}

float AudioMixer::LinearToDecibels(float volume) {
    // Written as a negation so that NaN lands here too, along with zero and negative volumes.
    if (!(volume > 0)) return MinimumDecibels;
    return std::max(MinimumDecibels, 20.0f * std::log10(volume));
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // The floor is true silence, not the 0.0001 the formula would give at -80 dB.
    if (decibels <= MinimumDecibels) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace Engine

// Content kinds of the audio module:
//   {"kind": "AudioClip", "name": "Explosion", "File": "sounds/explosion.wav"}
//   {"kind": "AudioMixer", "name": "MainMixer",
//    "Groups": [{"Name": "Sounds", "Parent": "Master"}, {"Name": "Music"}],
//    "Parameters": {"SoundVolume": "Sounds", "MusicVolume": "Music"}}
//   {"kind": "AudioMixerGroup", "name": "SoundsGroup", "Mixer": "MainMixer", "Group": "Sounds"}
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"

namespace Engine {

namespace {

// A missing key and a value of another type both give an empty string, so callers need only one
// test.
std::string Text(const nlohmann::json& def, const char* key) {
    auto it = def.find(key);
    return it != def.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Resolves the file name through Content before anything is opened; a path that does not resolve
// and a file that fails to load are reported separately, and both give null.
std::shared_ptr<Asset> LoadClip(const nlohmann::json& def, FieldResolver& r) {
    const std::string file = Text(def, "File");
    const auto path = Content::ResolveFile(file);
    if (!path) {
        r.Error("\"File\" must be a path inside the assets folder");
        return nullptr;
    }
    auto clip = AudioClip::LoadWav(*path);
    if (!clip) r.Error("the sound file '" + file + "' cannot be read");
    return clip;
}

// Unlike the other two loaders, this one reports errors and still returns the mixer, with whatever
// groups and parameters were accepted.
std::shared_ptr<Asset> LoadMixer(const nlohmann::json& def, FieldResolver& r) {
    auto mixer = std::make_shared<AudioMixer>();
    if (auto groups = def.find("Groups"); groups != def.end()) {
        // The comma reports the error and then returns the still empty mixer, so parameters are
        // not read either.
        if (!groups->is_array()) return r.Error("\"Groups\" must be an array"), mixer;
        for (const auto& g : *groups) {
            // An entry that is not an object is treated as nameless and gets the same error.
            const std::string name = g.is_object() ? Text(g, "Name") : std::string();
            if (name.empty()) {
                r.Error("every group needs a \"Name\"");
                continue;
            }
            const std::string parent = Text(g, "Parent");
            // Groups are added in the order of the array; {"Name": "Music"} has no parent and goes
            // under "Master".
            if (!mixer->AddGroup(name, parent.empty() ? "Master" : parent))
                r.Error("group '" + name + "' is not valid");
        }
    }
    // Handled after the groups because each parameter refers to one of them by name.
    if (auto params = def.find("Parameters"); params != def.end() && params->is_object())
        for (const auto& [name, group] : params->items())
            if (!group.is_string() || !mixer->ExposeParameter(name, group.get<std::string>()))
                r.Error("parameter '" + name + "' must name a group");
    return mixer;
}

std::shared_ptr<Asset> LoadGroup(const nlohmann::json& def, FieldResolver& r) {
    // The cast also turns an asset of another type into null, so one check covers both a wrong and
    // an unknown name.
    auto mixer = std::dynamic_pointer_cast<const AudioMixer>(r.AssetByName(Text(def, "Mixer"), typeid(AudioMixer)));
    if (!mixer) {
        r.Error("\"Mixer\" must name an AudioMixer");
        return nullptr;
    }
    auto group = mixer->FindGroup(Text(def, "Group"));
    if (!group) {
        r.Error("the mixer has no group '" + Text(def, "Group") + "'");
        return nullptr;
    }
    // The mixer is held as const, so its group comes back const as well, while a loader must
    // return a mutable asset. The cast shares ownership of the same object and makes no copy.
    return std::const_pointer_cast<AudioMixerGroup>(group);
}

// Registration happens as a side effect of initialising this constant at program start. Nothing
// refers to it by name, so a linker may leave this object file out of a static library unless it
// is forced in.
[[maybe_unused]] const bool registered = [] {
    AssetRegistry::RegisterKind("AudioClip", LoadClip);
    AssetRegistry::RegisterKind("AudioMixer", LoadMixer);
    AssetRegistry::RegisterKind("AudioMixerGroup", LoadGroup);
    return true;
}();

}  // namespace

}  // namespace Engine

/*
 * Keeps the player's settings, turns linear volumes into decibels for the mixer, and reads and
 * writes the settings record. A volume setter stores its value and pushes it at once, whereas
 * loading only stores. After a load, InitializeOnStartAfterLoading must therefore run, with the
 * mixer already set, for the loaded volumes to be heard.
 */
#include "framework/Gameplay/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "framework/Helpers/DataPersistence/DataHandler.h"

namespace KorVane::Gameplay {

using Helpers::DataPersistence::DataHandler;

float GameSettings::ToDecibels(float volume) {
    // The logarithm has no finite value at 0, and a NaN would pass through the clamp. Above 0, a
    // volume of 0.5 gives about -6 dB, while 0.00001 works out at -100 and is raised to -80.
    if (!(volume > 0)) return MIXER_FLOOR_DB;  // zero, negative and NaN
    return std::clamp(20.0f * std::log10(volume), MIXER_FLOOR_DB, 0.0f);
}

void GameSettings::Push(std::string_view parameter, float volume) const {
    // Without a mixer the push is dropped, but the setters have stored the volume by then.
    if (mixer_) mixer_(parameter, ToDecibels(volume));
}

void GameSettings::SetSoundVolume(float volume) {
    soundVolume_ = volume;
    Push(SOUND_VOLUME_PARAMETER, volume);
}

void GameSettings::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    Push(MUSIC_VOLUME_PARAMETER, volume);
}

void GameSettings::InitializeOnStartAfterLoading() const {
    Push(SOUND_VOLUME_PARAMETER, soundVolume_);
    Push(MUSIC_VOLUME_PARAMETER, musicVolume_);
}

float GameSettings::StoredVolume(float stored, float fallback) {
    // Clamping cannot catch a NaN because its comparisons are all false, so it is tested first. A
    // stored 1.7 becomes 1.
    if (std::isnan(stored)) return fallback;
    return std::clamp(stored, 0.0f, 1.0f);
}

void GameSettings::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    soundVolume_ = StoredVolume(stream.ReadFloat(), DEFAULT_SOUND_VOLUME);
    musicVolume_ = StoredVolume(stream.ReadFloat(), DEFAULT_MUSIC_VOLUME);
    vibrationOn_ = stream.ReadBool();
    termAndConditionsAccepted_ = stream.ReadBool();
    // A version 40 file has no such byte and a version 41 file does; reading it from the older one
    // would take a byte that belongs to whatever follows. For old files the flag keeps its current
    // value.
    if (DataHandler::FileVersion > ADS_REMOVED_SINCE_VERSION) adsRemoved_ = stream.ReadBool();
}

// The order must match FromStream. The last flag is written unconditionally, so the file has to
// carry a version above 40 to be read back in step.
void GameSettings::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteFloat(soundVolume_);
    stream.WriteFloat(musicVolume_);
    stream.WriteBool(vibrationOn_);
    stream.WriteBool(termAndConditionsAccepted_);
    stream.WriteBool(adsRemoved_);
}

}  // namespace KorVane::Gameplay

#pragma once
#include <functional>
#include <string_view>

#include "framework/Helpers/DataPersistence/IDataPersistence.h"

namespace KorVane::Gameplay {

// Sound and music volume, vibration, terms acceptance and the ads-removed flag of "game.dat".
// The volume setters push 20 x log10(volume) decibels to the mixer.
class GameSettings : public Helpers::DataPersistence::IDataPersistence {
public:
    static constexpr float DEFAULT_SOUND_VOLUME = 1.0f;
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
    static constexpr float LOW_VOLUME = 0.005f;
    // What the mixer gets for silence (and for anything quieter).
    static constexpr float MIXER_FLOOR_DB = -80.0f;
    static constexpr std::string_view SOUND_VOLUME_PARAMETER = "SoundVolume";
    static constexpr std::string_view MUSIC_VOLUME_PARAMETER = "MusicVolume";
    // The ads-removed flag is in files written by versions above this.
    static constexpr int ADS_REMOVED_SINCE_VERSION = 40;

    using MixerSink = std::function<void(std::string_view parameter, float decibels)>;
    void SetMixer(MixerSink mixer) { mixer_ = std::move(mixer); }

    float SoundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    bool IsSoundOn() const { return soundVolume_ >= LOW_VOLUME; }
    bool IsMusicOn() const { return musicVolume_ >= LOW_VOLUME; }
    bool VibrationOn() const { return vibrationOn_; }
    void SetVibrationOn(bool on) { vibrationOn_ = on; }
    bool TermAndConditionsAccepted() const { return termAndConditionsAccepted_; }
    void SetTermAndConditionsAccepted(bool accepted) { termAndConditionsAccepted_ = accepted; }
    bool AdsRemoved() const { return adsRemoved_; }
    void SetAdsRemoved(bool removed) { adsRemoved_ = removed; }

    // Pushes both stored volumes to the mixer.
    void InitializeOnStartAfterLoading() const;

    // 20 x log10(volume), never below MIXER_FLOOR_DB (so 0 gives the floor) nor above 0 dB.
    static float ToDecibels(float volume);

    // Volumes are clamped to 0-1 (not a number: the default); a bool byte other than 0 or 1
    // is damage.
    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

private:
    static float StoredVolume(float stored, float fallback);
    void Push(std::string_view parameter, float volume) const;

    float soundVolume_ = DEFAULT_SOUND_VOLUME;
    float musicVolume_ = DEFAULT_MUSIC_VOLUME;
    bool vibrationOn_ = true;
    bool termAndConditionsAccepted_ = false;
    bool adsRemoved_ = false;
    MixerSink mixer_;
};

}  // namespace KorVane::Gameplay

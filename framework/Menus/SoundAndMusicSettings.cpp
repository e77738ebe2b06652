/*
 * Links the sliders and the toggle to the game manager's settings in both directions. OnCreate
 * finds the settings and subscribes to the controls, OnEnable copies the stored values into them,
 * and the change handlers write user input back. Without settings the panel stays inert, since
 * OnEnable and the handlers check the pointer first.
 */
#include "framework/Menus/SoundAndMusicSettings.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/Gameplay/GameManager.h"

namespace KorVane::Menus {

BRAKMOR_REFLECT(SoundAndMusicSettings) {
    type.Field("SoundVolumeSlider", &SoundAndMusicSettings::SoundVolumeSlider)
        .Field("MusicVolumeSlider", &SoundAndMusicSettings::MusicVolumeSlider)
        .Field("SoundVolumeOffImage", &SoundAndMusicSettings::SoundVolumeOffImage)
        .Field("MusicVolumeOffImage", &SoundAndMusicSettings::MusicVolumeOffImage)
        .Field("VibrationToggle", &SoundAndMusicSettings::VibrationToggle);
}

namespace {
void ShowOff(const Engine::Ref<Engine::Image>& image, float volume) {
    // The limit itself counts as off: 0.001 shows the image, 0.002 hides it.
    if (Engine::Image* i = image.Get()) i->Owner().SetActive(volume <= SoundAndMusicSettings::OFF_VOLUME);
}
}  // namespace

void SoundAndMusicSettings::OnCreate() {
    Gameplay::GameManager* gm = Gameplay::GameManager::Instance();
    // Borrowed from the game manager, not owned, and looked up only once.
    settings_ = gm ? &gm->GameSettings() : nullptr;
    if (!settings_) Engine::Log::Error("the sound settings panel found no game manager");
    if (Engine::Slider* s = SoundVolumeSlider.Get())
        sound_ = s->OnValueChanged.SubscribeScoped([this](float v) { SoundVolumeChanged(v); });
    if (Engine::Slider* s = MusicVolumeSlider.Get())
        music_ = s->OnValueChanged.SubscribeScoped([this](float v) { MusicVolumeChanged(v); });
    if (Engine::Toggle* t = VibrationToggle.Get())
        vibration_ = t->OnValueChanged.SubscribeScoped([this](bool v) { ToggleValueChanged(v); });
    // Both images start hidden and remain so when there are no settings to read.
    if (Engine::Image* i = SoundVolumeOffImage.Get()) i->Owner().SetActive(false);
    if (Engine::Image* i = MusicVolumeOffImage.Get()) i->Owner().SetActive(false);
}

void SoundAndMusicSettings::OnEnable() {
    if (!settings_) return;
    // Set without notifying, so loading a stored value does not run the change handler and write
    // it straight back.
    if (Engine::Slider* s = SoundVolumeSlider.Get()) s->SetValueWithoutNotify(settings_->SoundVolume());
    ShowOff(SoundVolumeOffImage, settings_->SoundVolume());
    if (Engine::Slider* s = MusicVolumeSlider.Get()) s->SetValueWithoutNotify(settings_->MusicVolume());
    ShowOff(MusicVolumeOffImage, settings_->MusicVolume());
    if (Engine::Toggle* t = VibrationToggle.Get()) t->SetIsOnWithoutNotify(settings_->VibrationOn());
}

void SoundAndMusicSettings::OnDestroy() {
    sound_.Reset();
    music_.Reset();
    vibration_.Reset();
}

void SoundAndMusicSettings::SoundVolumeChanged(float value) {
    if (!settings_) return;
    settings_->SetSoundVolume(value);
    // Uses the volume read back from the settings, not the slider's value, so the image matches
    // what was stored.
    ShowOff(SoundVolumeOffImage, settings_->SoundVolume());
}

void SoundAndMusicSettings::MusicVolumeChanged(float value) {
    if (!settings_) return;
    settings_->SetMusicVolume(value);
    ShowOff(MusicVolumeOffImage, settings_->MusicVolume());
}

void SoundAndMusicSettings::ToggleValueChanged(bool value) {
    if (settings_) settings_->SetVibrationOn(value);
}

}  // namespace KorVane::Menus

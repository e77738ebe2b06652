#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class Image;
class Slider;
class Toggle;
}  // namespace Engine

namespace KorVane::Gameplay {
class GameSettings;
}

namespace KorVane::Menus {

// The sound, music and vibration panel: shows the game manager's settings each time it is
// enabled and writes every change at once.
class SoundAndMusicSettings : public Engine::Component {
    BRAKMOR_REFLECTED(SoundAndMusicSettings, Engine::Component)

public:
    // At or below this a volume shows its "off" image.
    static constexpr float OFF_VOLUME = 0.001f;

    Engine::Ref<Engine::Slider> SoundVolumeSlider;
    Engine::Ref<Engine::Slider> MusicVolumeSlider;
    Engine::Ref<Engine::Image> SoundVolumeOffImage;
    Engine::Ref<Engine::Image> MusicVolumeOffImage;
    Engine::Ref<Engine::Toggle> VibrationToggle;  // optional

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    virtual void SoundVolumeChanged(float value);
    virtual void MusicVolumeChanged(float value);
    virtual void ToggleValueChanged(bool value);

private:
    Gameplay::GameSettings* settings_ = nullptr;
    Engine::Subscription sound_, music_, vibration_;
};

}  // namespace KorVane::Menus

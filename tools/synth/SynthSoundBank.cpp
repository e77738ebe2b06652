/*
 * Maps sound names to recipe functions and turns a chosen entry into samples or a WAV file.
 * Callers list the table or look up a name, then pass the entry on; RenderWav builds on RenderPcm.
 * Nothing is cached, so each call runs the recipe again.
 */
#include "tools/synth/SynthSoundBank.h"

#include <array>

#include "tools/synth/SynthRecipes.h"
#include "tools/synth/SynthWav.h"

namespace Brakmor::Tools {

namespace {

// The size is explicit and must match the rows: an extra row fails to compile, while a missing one
// leaves an entry with an empty name and a null render pointer.
constexpr std::array<SynthSound, 20> sounds{{
    {"rotor_loop", true, 0.6, &SynthRecipes::RotorLoop},
    {"hmg_burst", false, 0.9, &SynthRecipes::HmgBurst},
    {"minigun_burst", false, 0.85, &SynthRecipes::MinigunBurst},
    {"autocannon_burst", false, 0.95, &SynthRecipes::AutocannonBurst},
    {"rocket_launch", false, 0.9, &SynthRecipes::RocketLaunch},
    {"rocket_flight_loop", true, 0.6, &SynthRecipes::RocketFlightLoop},
    {"explosion_small", false, 0.85, &SynthRecipes::ExplosionSmall},
    {"explosion_medium", false, 0.92, &SynthRecipes::ExplosionMedium},
    {"explosion_large", false, 0.97, &SynthRecipes::ExplosionLarge},
    {"impact_metal", false, 0.7, &SynthRecipes::ImpactMetal},
    {"impact_concrete", false, 0.7, &SynthRecipes::ImpactConcrete},
    {"impact_earth", false, 0.7, &SynthRecipes::ImpactEarth},
    {"alarm_siren_loop", true, 0.6, &SynthRecipes::AlarmSirenLoop},
    {"ui_click", false, 0.6, &SynthRecipes::UiClick},
    {"coin", false, 0.6, &SynthRecipes::Coin},
    {"star", false, 0.6, &SynthRecipes::Star},
    {"win_stinger", false, 0.8, &SynthRecipes::WinStinger},
    {"lose_stinger", false, 0.8, &SynthRecipes::LoseStinger},
    {"music_menu", true, 0.7, &SynthRecipes::MusicMenu},
    {"music_gameplay", true, 0.75, &SynthRecipes::MusicGameplay},
}};

}  // namespace

// The span refers to static storage and stays valid for the whole run.
std::span<const SynthSound> SynthSoundBank::Sounds() { return sounds; }

const SynthSound* SynthSoundBank::Find(std::string_view name) {
    for (const SynthSound& sound : sounds) {
        if (sound.name == name) {
            // Points into the table, so the caller must not delete it.
            return &sound;
        }
    }
    return nullptr;
}

std::vector<std::int16_t> SynthSoundBank::RenderPcm(const SynthSound& sound) {
    SynthBuffer buffer = sound.render();
    // Sets the final level whatever the recipe produced, so changing a recipe's overall gain does
    // not change loudness; its peak value here does.
    buffer.Normalize(sound.peak);
    return buffer.ToPcm16();
}

std::vector<std::uint8_t> SynthSoundBank::RenderWav(const SynthSound& sound) {
    return SynthWav::Encode(RenderPcm(sound), SynthBuffer::SampleRate);
}

}  // namespace Brakmor::Tools

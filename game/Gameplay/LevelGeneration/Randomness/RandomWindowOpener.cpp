/*
 * Sets windows open or closed by comparing random draws with a probability, at creation or on
 * request. OpenAll and CloseAll go through SetWindowAngle and draw nothing.
 */
#include "game/Gameplay/LevelGeneration/Randomness/RandomWindowOpener.h"

#include "engine/core/Random.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(RandomWindowOpener) {
    type.Field("Windows", &RandomWindowOpener::Windows);
    type.Field("WindowOpenProbability", &RandomWindowOpener::WindowOpenProbability);
    type.Field("SeparateWindowHandling", &RandomWindowOpener::SeparateWindowHandling);
    type.Field("RandomizeOnAwake", &RandomWindowOpener::RandomizeOnAwake);
}

void RandomWindowOpener::OnCreate() {
    if (RandomizeOnAwake) Randomize();
}

void RandomWindowOpener::Randomize() {
    if (!SeparateWindowHandling) {
        SetWindowAngle(Engine::Random::Value() <= WindowOpenProbability);
        return;
    }
    // Here the generator moves on once per window, so the length of the list shifts later draws;
    // the shared mode above takes one draw even when the list is empty.
    for (const WindowOpenedClosedAngle& window : Windows) {
        if (WindowOpenProbability >= Engine::Random::Value())
            window.Open();
        else
            window.Close();
    }
}

void RandomWindowOpener::SetWindowAngle(bool open) {
    for (const WindowOpenedClosedAngle& window : Windows) {
        if (open)
            window.Open();
        else
            window.Close();
    }
}

}  // namespace Brakmor::LevelGeneration

/*
 * Plays an effect and a sound when a countdown event fires. OnCreate binds to the structure on the
 * same object if there is one, and Bind lets other code supply the event instead. The event leads
 * to OnAlarmingCountdownCompleted, which runs the two virtual steps in turn.
 */
#include "game/Gameplay/Props/AlarmingCountdownCompletedAction.h"

#include "engine/core/SceneObject.h"
#include "framework/Combat/Health/EffectSpawner.h"
#include "framework/Gameplay/GameManager.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/NPCs/StructureNPC.h"

namespace Brakmor {

BRAKMOR_REFLECT(AlarmingCountdownCompletedAction) {
    type.Field("Effect", &AlarmingCountdownCompletedAction::Effect);
    type.Field("EffectPositions", &AlarmingCountdownCompletedAction::EffectPositions);
    type.Field("Sound", &AlarmingCountdownCompletedAction::Sound);
}

void AlarmingCountdownCompletedAction::OnCreate() {
    npc_ = Owner().GetComponent<NPC>();
    // Another kind of NPC, or none, fails the cast and leaves the action unbound until Bind is
    // called.
    if (auto* structure = dynamic_cast<StructureNPC*>(npc_.Get())) Bind(structure->OnAlarmingCountdownCompleted);
}

void AlarmingCountdownCompletedAction::Bind(Engine::Event<>& countdownCompleted) {
    binding_ = countdownCompleted.SubscribeScoped([this] { OnAlarmingCountdownCompleted(); });
}

// Ends the subscription as well as scheduled calls, so a countdown that finishes later starts
// nothing here.
void AlarmingCountdownCompletedAction::Destroy() {
    binding_.Reset();
    CancelAllScheduled();
}

void AlarmingCountdownCompletedAction::OnAlarmingCountdownCompleted() {
    DisplayEffect();
    PlaySound();
}

void AlarmingCountdownCompletedAction::DisplayEffect() {
    if (!Effect) return;
    using KorVane::Combat::Health::EffectSpawner;
    // An empty list means one effect at the action's own place. A list whose references are all
    // gone is not empty, so it spawns none.
    if (EffectPositions.empty()) {
        EffectSpawner::Spawn(Effect, Node().Position(), Node().Rotation());
        return;
    }
    for (const auto& place : EffectPositions)
        if (const Engine::SceneObject* object = place.Get())
            EffectSpawner::Spawn(Effect, object->Node().Position(), object->Node().Rotation());
}

void AlarmingCountdownCompletedAction::PlaySound() {
    KorVane::Gameplay::GameManager* manager = KorVane::Gameplay::GameManager::Find();
    // Both the clip and a game manager are needed; without either the effect still shows and the
    // sound is skipped.
    if (Sound && manager) manager->PlayGameSound(Node().Position(), Sound, 1.0f);
}

}  // namespace Brakmor

/*
 * Runs a fixed installation's two-stage alarm and its swap between living model and wreck. With an
 * indicator and time on the counter, OnAlarmed parks the structure in AlarmingCountdown instead of
 * passing the alarm to NPC. UpdateWhenAlive then runs the counter down, and completion calls
 * OnAlarmed again, which this time reaches the base class.
 */
#include "game/Gameplay/NPCs/StructureNPC.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Gameplay/Level/ILevelDirector.h"

namespace Brakmor {

BRAKMOR_REFLECT(StructureNPC) {
    type.Field("LivingModel", &StructureNPC::LivingModel);
    type.Field("DamageModel", &StructureNPC::DamageModel);
    type.Field("AlarmingIndicator", &StructureNPC::AlarmingIndicator);
    type.Field("AlarmingCountdown", &StructureNPC::AlarmingCountdown);
    // Schedule refers to this method by string, so the two names must stay the same.
    type.Method("DeactivateAlarmingIndicator", &StructureNPC::DeactivateAlarmingIndicator);
}

void StructureNPC::OnCreate() {
    NPC::OnCreate();
    EnableOutline(false);
    SetMovementAllowed(false);
    if (const ILevelDirector* director = ILevelDirector::Current()) SetCell(director->CurrentCell());
}

void StructureNPC::EnableDamageModel() {
    NPC::EnableDamageModel();
    if (Engine::SceneObject* living = LivingModel.Get()) living->SetActive(false);
    if (Engine::SceneObject* indicator = AlarmingIndicator.Get()) indicator->SetActive(false);
    if (Engine::SceneObject* wreck = DamageModel.Get()) wreck->SetActive(true);
}

void StructureNPC::DisableDamageModel() {
    NPC::DisableDamageModel();
    if (Engine::SceneObject* living = LivingModel.Get()) living->SetActive(true);
    if (Engine::SceneObject* indicator = AlarmingIndicator.Get()) {
        indicator->SetActive(false);
        // The counter is filled only here and starts at 0, so an alarm before this call skips the
        // countdown.
        alarmingCounter_ = AlarmingCountdown;
    }
    if (Engine::SceneObject* wreck = DamageModel.Get()) wreck->SetActive(false);
}

void StructureNPC::OnAlarmed(NPCState previousState) {
    // The test relies on the order of the NPCState values. A repeated alarm during the countdown
    // also lands here and doesn't restart the counter.
    if (static_cast<int>(previousState) <= static_cast<int>(NPCState::AlarmingCountdown) && AlarmingIndicator &&
        alarmingCounter_ > 0) {
        npcState_ = NPCState::AlarmingCountdown;
        return;
    }
    NPC::OnAlarmed(previousState);
}

void StructureNPC::UpdateWhenAlive() {
    if (npcState_ != NPCState::AlarmingCountdown) return;
    alarmingCounter_ -= Engine::Time::DeltaTime();
    if (alarmingCounter_ <= 0) {
        alarmingCounter_ = 0;
        AlarmingCountdownCompleted();
    } else {
        AnimateAlarmingCountdown();
    }
}

// u falls from 1 to 0 at a growing pace, so blinks quicken. The threshold sinks with it,
// stretching the lit share of a blink from about a tenth to nearly half. With 5 of 10 seconds
// left, p is 0.5, u is 0.75 and the sine must exceed 0.7125.
bool StructureNPC::IndicatorShown(float alarmingCountdown, float alarmingCounter) {
    const float p = (alarmingCountdown - alarmingCounter) / alarmingCountdown;
    const float u = 1 - p * p;
    return std::sin(ALARMING_INDICATOR_BLINKING_FREQUENCY * u) > 0.95f * u;
}

void StructureNPC::AnimateAlarmingCountdown() {
    if (Engine::SceneObject* indicator = AlarmingIndicator.Get())
        indicator->SetActive(IndicatorShown(AlarmingCountdown, alarmingCounter_));
}

void StructureNPC::AlarmingCountdownCompleted() {
    if (Engine::SceneObject* indicator = AlarmingIndicator.Get()) indicator->SetActive(true);
    Schedule("DeactivateAlarmingIndicator", ALARMING_INDICATOR_DEACTIVATE_AFTER_SECONDS);
    // Listeners run while the state is still AlarmingCountdown.
    if (OnAlarmingCountdownCompleted.Count() > 0) OnAlarmingCountdownCompleted.Invoke();
    npcState_ = NPCState::Alarmed;
    OnAlarmed(NPCState::Alarmed);
}

void StructureNPC::DeactivateAlarmingIndicator() {
    if (Engine::SceneObject* indicator = AlarmingIndicator.Get()) indicator->SetActive(false);
}

// Computed once and kept, since a structure doesn't move; the swap to the wreck doesn't refresh
// it.
Engine::Bounds StructureNPC::GetBounds() const {
    if (!boundsCalculated_) {
        bounds_ = NPC::GetBounds();
        boundsCalculated_ = true;
    }
    return bounds_;
}

}  // namespace Brakmor

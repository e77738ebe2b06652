#pragma once
#include "engine/core/Event.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor {

// A fixed enemy installation. One with an alarm indicator does not fight at its first alarm:
// it runs a countdown with the indicator blinking ever more, then raises an event that the
// props around it react to, and fights from then on.
class StructureNPC : public NPC {
    BRAKMOR_REFLECTED(StructureNPC, NPC)

public:
    static constexpr float ALARMING_INDICATOR_BLINKING_FREQUENCY = 250;
    static constexpr float ALARMING_INDICATOR_DEACTIVATE_AFTER_SECONDS = 2;

    Engine::Ref<Engine::SceneObject> LivingModel;
    Engine::Ref<Engine::SceneObject> DamageModel;
    Engine::Ref<Engine::SceneObject> AlarmingIndicator;
    float AlarmingCountdown = 10;

    Engine::Event<> OnAlarmingCountdownCompleted;

    float AlarmingCounter() const { return alarmingCounter_; }
    // Whether the indicator shows at this point of the countdown.
    static bool IndicatorShown(float alarmingCountdown, float alarmingCounter);

    virtual void AnimateAlarmingCountdown();
    virtual void AlarmingCountdownCompleted();
    virtual void DeactivateAlarmingIndicator();

    void EnableDamageModel() override;
    void DisableDamageModel() override;
    Engine::Bounds GetBounds() const override;
    void HandleAttackBehaviour() override {}
    void HandleEscapeBehaviour() override {}
    bool MoveToWaypoint(Waypoint&) override { return false; }
    bool MoveToPosition(Engine::Vector3) override { return false; }
    void UpdateWhenAlive() override;
    NPCType GetNPCType() const override { return NPCType::Structure; }
    void OnAlarmed(NPCState previousState) override;

    void OnCreate() override;

private:
    mutable Engine::Bounds bounds_;
    mutable bool boundsCalculated_ = false;
    float alarmingCounter_ = 0;
};

}  // namespace Brakmor

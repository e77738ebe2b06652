#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/Gameplay/LevelGeneration/NPCScoreDistance.h"
#include "game/Gameplay/Props/AlarmingCountdownCompletedAction.h"

namespace Brakmor {

// An alarm that also sends out a radio wave growing at AlarmVelocity: every enemy of the
// structure's cell within AlarmDistance turns on the player as the wave reaches it, nearest
// first, at most one a frame.
class EnemyRadarAlarmAction : public AlarmingCountdownCompletedAction {
    BRAKMOR_REFLECTED(EnemyRadarAlarmAction, AlarmingCountdownCompletedAction)

public:
    float AlarmDistance = 25;
    // Metres per second.
    float AlarmVelocity = 10;

    float RadioSignalRange() const { return radioSignalRange_; }
    // NPCs the wave has still to reach.
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    void OnAlarmingCountdownCompleted() override;
    void OnUpdate() override;

private:
    struct Pending {
        // Weak: an NPC may be destroyed before the wave gets there.
        Engine::Ref<NPC> npc;
        float distance = 0;
    };

    std::vector<LevelGeneration::NPCScoreDistance> npcs_;
    // The search result, nearest last.
    std::vector<Pending> pending_;
    float radioSignalRange_ = 0;
};

}  // namespace Brakmor

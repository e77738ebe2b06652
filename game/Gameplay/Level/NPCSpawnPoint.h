#pragma once
#include "engine/math/Vector2.h"
#include "game/Gameplay/Level/SpawnType.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/LevelGenerationEnums.h"

namespace Brakmor {

namespace LevelGeneration {
class Cell;
}

// Where a cell creates a human NPC. Takes the allowed teams of the chunk area it grew in; a
// point whose type the area does not allow switches itself off and never registers.
class NPCSpawnPoint : public Waypoint {
    BRAKMOR_REFLECTED(NPCSpawnPoint, Waypoint)

public:
    // Degrees of random yaw given to a spawned NPC.
    Engine::Vector2 RotationLimits{-45, 45};
    bool IsNPCAllowedToMove = true;

    LevelGeneration::AllowedNPCTeams AllowedTeams() const { return allowedNPCTeams_; }
    void SetAllowedTeams(LevelGeneration::AllowedNPCTeams teams) { allowedNPCTeams_ = teams; }

    virtual bool CanSpawnNPC(SpawnType spawnType) const;
    // Draws the template from the library; none when this point cannot spawn the type.
    virtual NPC* SpawnNPC(SpawnType spawnType, LevelGeneration::Cell& cell, bool reserve, float targetDifficulty,
                          float levelChallenge);
    virtual NPC* SpawnNPC(const Engine::Template* npcTemplate, LevelGeneration::Cell& cell, bool reserve,
                          float levelChallenge);

    // Whether a point of this type may stay in an area that allows these teams.
    static bool IsAllowedIn(WaypointType type, LevelGeneration::AllowedNPCTeams teams);

    void OnCreate() override;

private:
    LevelGeneration::AllowedNPCTeams allowedNPCTeams_ = LevelGeneration::AllowedNPCTeams::None;
};

}  // namespace Brakmor

#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "framework/Combat/Teams/RelationshipState.h"
#include "game/Gameplay/Level/SpawnType.h"
#include "game/Gameplay/Level/WaypointType.h"
#include "game/Gameplay/LevelGeneration/CellConfig.h"
#include "game/Gameplay/LevelGeneration/Chunk.h"
#include "game/Gameplay/LevelGeneration/NPCAsyncSpawnData.h"
#include "game/Gameplay/LevelGeneration/NPCScoreDistance.h"
#include "game/Gameplay/NPCs/NPCState.h"
#include "game/Gameplay/NPCs/NPCType.h"

namespace KorVane::Combat::Fragments {
class FragmentsStorage;
}
namespace Brakmor {
class NPC;
class NPCSpawnPoint;
class Waypoint;
}  // namespace Brakmor

namespace Brakmor::LevelGeneration {

class ChunkTemplate;
class LevelGenerator;

// One level section and combat stage: grows its chunks inside the areas of its configuration,
// keeps its NPCs, waypoints and spawn points, is populated against a difficulty target, answers
// the NPCs' searches, spreads alarms and reports itself cleared when its last enemy is gone.
class Cell : public Engine::Component {
    BRAKMOR_REFLECTED(Cell, Engine::Component)

public:
    static constexpr int MAX_TEMPLATE_PLACEMENT_ITERATIONS_PER_DIRECTION = 3;
    static constexpr float AVERAGE_FLOOR_HEIGHT = 3.0f;
    static constexpr float OVERLAP_SHRINK = 0.995f;
    static constexpr const char* FRAGMENTS_STORAGE_NAME = "FragmentsStorage";

    // Every chunk of the cell in placement order.
    const std::vector<Engine::Ref<Chunk>>& Chunks() const { return chunks_; }
    const CellConfig& Config() const { return cellConfig_; }
    const ChunkArea& CurrentChunkArea() const { return currentChunkArea_; }
    float CellDensity() const { return cellDensity_; }
    bool IsActive() const { return isActive_; }
    // The child created at creation for the cell's fragments.
    Engine::SceneObject* FragmentsStorageObject() const { return fragmentsStorage_.Get(); }

    void GenerateCell(LevelGenerator& generator, CellConfig& config);
    Chunk* CreateChunk(ChunkTemplate& chunkTemplate, Engine::Vector3 point, Engine::SceneNode& areaNode, bool rotate90);
    void CreateSuccessorChunks(const Chunk& previous, const ChunkArea& area, Engine::SceneNode& areaNode, bool posZ,
                               bool posX, bool negZ, bool negX, int depth);
    bool IsOverlapping(Engine::Bounds candidate, const ChunkArea& area) const;

    // The box around all chunks, before the cell's own move and yaw.
    virtual Engine::Bounds GetBounds() const { return cellBounds_; }
    virtual float GetRandomLengthInBounds() const;
    // Floors above the cell's own height, to the nearest integer (ties to even).
    int CalculateFloorLevel(float y) const;

    // One chunk's static scenery to the mesh merger per frame; ends quietly when the cell goes.
    Engine::Task<> AddStaticObjectsToCombinedMeshChunksManagerAsync();
    static void AddStaticObjectsByParentToCombinedMeshChunksManager(Engine::SceneNode& node);

    // Set by the generator when it clears the level: the hand-over stops at once, even
    // before the engine removes the object at the end of the frame.
    void MarkRemoved() { removed_ = true; }
    bool Removed() const { return removed_; }

    Engine::Event<> OnCellBeginGameplay;
    Engine::Event<> OnCellCompleted;

    // NPCs of the cell (CellNPCs.cpp).
    using RelationshipState = KorVane::Combat::Teams::RelationshipState;
    const std::vector<Engine::Ref<NPC>>& NPCs() const { return npcs_; }
    int CountEnemyHumanNPCs() const { return countEnemyHumanNPCs_; }
    int CountEnemyVehicleNPCs() const { return countEnemyVehicleNPCs_; }
    int CountEnemyStructureNPCs() const { return countEnemyStructureNPCs_; }
    float Difficulty() const { return difficulty_; }
    bool IsCompleted() const { return cellCompleted_; }
    Engine::Vector2 AvgEnemyNPCPosXZ() const { return avgEnemyNPCPosXZ_; }
    KorVane::Combat::Fragments::FragmentsStorage* Storage() const;

    void RegisterNPC(NPC& npc);
    // Nothing when the NPC is not listed.
    void UnregisterNPC(NPC& npc);
    void CalculateCurrentDifficulty();
    // Enemy NPCs, with civilians and allies as asked; the cell's box when there is none.
    virtual Engine::Bounds GetNPCBounds(bool civilians, bool players);
    virtual Engine::Vector3 GetWeightedNPCAvgPos(Engine::Vector3 position);
    virtual void CalculateAvgEnemyNPCPosXZ();

    NPC* GetNearestNPCOfType(const Engine::SceneNode& from, NPCType type, RelationshipState team);
    NPC* GetNearestNPC(const Engine::SceneNode& from, RelationshipState team);
    // Fills `result` (emptied first) with the team's NPCs within range in the xz plane.
    int GetNPCsWithinRangeXZ(Engine::Vector3 position, float range, RelationshipState team,
                             std::vector<NPCScoreDistance>& result, const NPC* leaveOut);
    // The lowest-scored candidate that can be seen, shot through breakable scenery or reached
    // by the weapon's corner probe; else the lowest-scored one (offset zero).
    NPC* GetBestTarget(NPC& asker, RelationshipState team, bool canShootThroughWalls, Engine::Vector3& offset);

    void AlarmNPCs(Engine::Vector3 position, Engine::Vector3 alarmPosition, float radius);
    void AlarmNPCs(Engine::Vector3 position, float radius) { AlarmNPCs(position, position, radius); }
    void AlarmAll(RelationshipState team);
    void AlarmAll();
    void ResetAlarmed(NPCState state);

    // Play (CellNPCs.cpp).
    void BeginGameplay();
    void CheckCellCompleted();
    void CellCompleted();
    void DeactivateFragmentsStorage();
    void DeactivateCell();

    // Population (CellPopulation.cpp).
    void PrepareExistingNPCsForGameplay(float preferredLevelChallenge);
    int PrepareSmartSpawnNPCsToPreferredDifficulty(float preferredLevelDifficulty, bool checkGrounding);
    // At once (the completion runs before the call returns) or one NPC a frame; a destroyed
    // cell ends quietly without the completion.
    void ExecuteSpawnNPCsAsync(float preferredLevelChallenge, bool asynchronous, std::function<void()> completion);
    void PrepareTempWaypoints(SpawnType spawnType, bool anyAllowed);
    int PrepareSpawnNumberOfNPCsFromTempWaypoints(int count, SpawnType spawnType, float targetDifficulty);
    void RemoveWaypointsWhichAreNotGroundedAnymore();
    const std::vector<NPCAsyncSpawnData>& PreparedSpawns() const { return tempNPCsToSpawn_; }
    const std::vector<Engine::Ref<NPCSpawnPoint>>& TempSpawnCandidates() const { return tempWaypoints_; }

    // Waypoints (CellWaypoints.cpp).
    const std::vector<Engine::Ref<Waypoint>>& Waypoints() const { return waypoints_; }
    const std::vector<Engine::Ref<NPCSpawnPoint>>& SpawnPoints() const { return spawnPoints_; }
    void RegisterWaypoint(Waypoint& waypoint);
    void UnregisterWaypoint(Waypoint& waypoint);
    // The nearest free point of the type at a distance in [minimum, maximum).
    Waypoint* GetNearestFreeWaypointOfType(Engine::Vector3 position, WaypointType type, float minimumDistance,
                                           float maximumDistance);
    Waypoint* GetNearestFreeWaypointOfType(Engine::Vector3 position, WaypointType type, int minimumFloor,
                                           int maximumFloor, float minimumDistance, float maximumDistance);
    // Only points beyond the position as seen from the alarm.
    Waypoint* GetNearestFreeWaypointOfType(Engine::Vector3 position, WaypointType type, Engine::Vector3 alarmPosition,
                                           float minimumDistance, float maximumDistance);
    Waypoint* GetRandomFreeWaypointOfType(WaypointType type);
    Waypoint* GetRandomFreeWaypointOfTypeMinDistanceToEnemyTeam(WaypointType type, RelationshipState enemyTeam,
                                                                float minimumDistance);

    void OnCreate() override;

private:
    bool TryPlace(ChunkTemplate& t, int direction, bool rotated, const Engine::Bounds& previous,
                  Engine::SceneNode& areaNode, const ChunkArea& area, Chunk*& placed);

    std::vector<Engine::Ref<Chunk>> chunks_;
    ChunkArea currentChunkArea_;
    LevelGenerator* levelGenerator_ = nullptr;  // only during growth
    Engine::Bounds cellBounds_;
    float cellDensity_ = 0;
    CellConfig cellConfig_;
    Engine::Ref<Engine::SceneObject> fragmentsStorage_;
    bool isActive_ = false;
    bool cellCompleted_ = false;
    bool removed_ = false;

    template <class Accept>
    Waypoint* NearestFree(Engine::Vector3 position, WaypointType type, float minimumDistance, float maximumDistance,
                          Accept accept) const;
    void AdjustEnemyCounter(const NPC& npc, int delta);
    Engine::Task<> SpawnPrepared(float challenge, bool asynchronous, std::function<void()> completion);

    std::vector<Engine::Ref<NPC>> npcs_;
    std::vector<Engine::Ref<Waypoint>> waypoints_;
    std::vector<Engine::Ref<NPCSpawnPoint>> spawnPoints_;
    std::vector<Engine::Ref<NPCSpawnPoint>> tempWaypoints_;
    std::vector<Engine::Ref<Waypoint>> tempFreeWaypoints_;
    std::vector<NPCAsyncSpawnData> tempNPCsToSpawn_;
    std::vector<NPCScoreDistance> tempNPCsList_;
    float difficulty_ = 0;
    int countEnemyHumanNPCs_ = 0;
    int countEnemyVehicleNPCs_ = 0;
    int countEnemyStructureNPCs_ = 0;
    bool alarmedAll_ = false;
    Engine::Vector2 avgEnemyNPCPosXZ_;
};

}  // namespace Brakmor::LevelGeneration

// How many soldiers, civilians and allies a cell adds to what its chunks brought, drawn
// against a difficulty target, and their spawning.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/NPCSpawnPoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/LevelGeneration/TemplateLibrary.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor::LevelGeneration {

namespace {
constexpr float GROUNDING_DISTANCE = 0.3f;
// Slack left by the enemy top-up: with a target of 300 it stops once the cell's difficulty reaches
// 250.
constexpr float TOP_UP_MARGIN = 50;
// The product is truncated, so 2 enemies allow no ally, 3 allow one and 6 allow two.
constexpr float SQUAD_SHARE = 0.35f;
}  // namespace

void Cell::PrepareExistingNPCsForGameplay(float preferredLevelChallenge) {
    for (const auto& r : npcs_) {
        NPC* npc = r.Get();
        if (!npc) continue;
        npc->EnableOutline(true);
        npc->SetLevelChallenge(preferredLevelChallenge);
    }
}

// Queues picks in tempNPCsToSpawn_ for SpawnPrepared to work through. Enemies come first because
// their count e caps the civilians and allies, and the picks of all three passes add to the same
// difficulty_.
int Cell::PrepareSmartSpawnNPCsToPreferredDifficulty(float preferredLevelDifficulty, bool checkGrounding) {
    CalculateCurrentDifficulty();
    const int start = static_cast<int>(npcs_.size());
    int e = static_cast<int>(std::count_if(npcs_.begin(), npcs_.end(), [](const Engine::Ref<NPC>& r) {
        const NPC* npc = r.Get();
        return npc && npc->NPCTeam == RelationshipState::Enemy;
    }));
    // Has to precede the collecting of candidates, since PrepareTempWaypoints does not test
    // grounding itself.
    if (checkGrounding) RemoveWaypointsWhichAreNotGroundedAnymore();
    tempNPCsToSpawn_.clear();
    PrepareTempWaypoints(SpawnType::Enemy, true);
    const float target = cellConfig_.CellRelativeNumberOfEnemies * preferredLevelDifficulty;
    const int minimum = cellConfig_.CellMinNumberOfEnemies;
    // With a minimum of 4 and one enemy present, three are asked for. At or above the minimum the
    // count is zero or negative and nothing is prepared.
    e += PrepareSpawnNumberOfNPCsFromTempWaypoints(minimum - e, SpawnType::Enemy, target);
    // The top-up needs exactly the minimum: a cell that started with more enemies, or ran out of
    // usable points before reaching it, skips this step.
    if (e == minimum) {
        PrepareTempWaypoints(SpawnType::Enemy, true);
        while (difficulty_ < target - TOP_UP_MARGIN) {
            const int k = PrepareSpawnNumberOfNPCsFromTempWaypoints(1, SpawnType::Enemy, target);
            e += k;
            // Zero means the candidates are used up, so difficulty_ would stop rising and the loop
            // would never end.
            if (k == 0) break;
        }
    }
    CalculateAvgEnemyNPCPosXZ();

    PrepareTempWaypoints(SpawnType::Civilian, true);
    const int civilianCandidates = static_cast<int>(tempWaypoints_.size());
    // The integer range excludes its upper bound, hence the + 1: 3 enemies and 5 candidates give a
    // draw from 0 to 3.
    const int civilians = Engine::Random::Range(0, std::min(e, civilianCandidates) + 1);
    PrepareSpawnNumberOfNPCsFromTempWaypoints(civilians, SpawnType::Civilian, target);

    PrepareTempWaypoints(SpawnType::Player, true);
    const int allies =
        std::min(static_cast<int>(static_cast<float>(e) * SQUAD_SHARE), static_cast<int>(tempWaypoints_.size()));
    if (allies > 0)
        PrepareSpawnNumberOfNPCsFromTempWaypoints(Engine::Random::Range(1, allies + 1), SpawnType::Player, target);
    return static_cast<int>(npcs_.size()) - start;
}

void Cell::PrepareTempWaypoints(SpawnType spawnType, bool anyAllowed) {
    tempWaypoints_.clear();
    // Relies on WaypointType placing the spawn kinds after SpawnAny at offsets equal to the
    // SpawnType values.
    const auto wanted =
        static_cast<WaypointType>(static_cast<int>(WaypointType::SpawnAny) + static_cast<int>(spawnType));
    for (const auto& r : spawnPoints_) {
        NPCSpawnPoint* point = r.Get();
        if (!point || point->IsReserved()) continue;
        if (point->Type == wanted || (anyAllowed && point->Type == WaypointType::SpawnAny))
            tempWaypoints_.emplace_back(point);
    }
}

// Draws points at random without putting them back until limit picks are queued or the list is
// empty. The result can be below count when points refuse the type or the library returns no
// template.
int Cell::PrepareSpawnNumberOfNPCsFromTempWaypoints(int count, SpawnType spawnType, float targetDifficulty) {
    const int limit = std::min(static_cast<int>(tempWaypoints_.size()), count);
    if (limit <= 0) return 0;
    TemplateLibrary* library = TemplateLibrary::Instance();
    int prepared = 0;
    while (!tempWaypoints_.empty()) {
        // Read again for each pick, so the budget shrinks as picks are queued: target 300 at
        // difficulty 180 leaves 120.
        const float d = difficulty_;
        const int index = Engine::Random::Range(0, static_cast<int>(tempWaypoints_.size()));
        NPCSpawnPoint* point = tempWaypoints_[static_cast<size_t>(index)].Get();
        const Engine::Template* t = point && point->CanSpawnNPC(spawnType) && library
                                        ? library->GetRandomHumanNPC(spawnType, targetDifficulty - d)
                                        : nullptr;
        // A point that yields nothing is erased too, otherwise it could be drawn again without
        // end.
        tempWaypoints_.erase(tempWaypoints_.begin() + index);
        if (!t) continue;
        tempNPCsToSpawn_.emplace_back(t, *point);
        difficulty_ += RandomHumanNPC::TemplateDifficulty(*t);
        if (++prepared == limit) break;
    }
    return prepared;
}

void Cell::RemoveWaypointsWhichAreNotGroundedAnymore() {
    // Going from the back, an erase shifts only entries that were already checked. Refs whose
    // object is gone are dropped as well.
    for (size_t i = spawnPoints_.size(); i-- > 0;)
        if (const NPCSpawnPoint* p = spawnPoints_[i].Get(); !p || !p->IsGrounded(GROUNDING_DISTANCE))
            spawnPoints_.erase(spawnPoints_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t i = waypoints_.size(); i-- > 0;)
        if (const Waypoint* w = waypoints_[i].Get(); !w || !w->IsGrounded(GROUNDING_DISTANCE))
            waypoints_.erase(waypoints_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Cell::ExecuteSpawnNPCsAsync(float preferredLevelChallenge, bool asynchronous, std::function<void()> completion) {
    Engine::Launch(SpawnPrepared(preferredLevelChallenge, asynchronous, std::move(completion)), *this);
}

Engine::Task<> Cell::SpawnPrepared(float challenge, bool asynchronous, std::function<void()> completion) {
    // The cell can go away while the coroutine waits for a frame, so self is tested before the
    // member removed_ is read.
    const Engine::Ref<Cell> self = this;
    if (asynchronous) co_await Engine::NextFrame();
    const size_t count = tempNPCsToSpawn_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!self || removed_) co_return;
        // Copied: the list may be refilled by a later preparation.
        const NPCAsyncSpawnData entry = tempNPCsToSpawn_[i];
        if (NPCSpawnPoint* point = entry.spawnPoint.Get()) point->SpawnNPC(entry.npcTemplate, *this, true, challenge);
        if (asynchronous) co_await Engine::NextFrame();
    }
    // An empty queue still reaches the completion, but a cell that is gone or removed never
    // reports it.
    if (!self || removed_) co_return;
    if (completion) completion();
}

}  // namespace Brakmor::LevelGeneration

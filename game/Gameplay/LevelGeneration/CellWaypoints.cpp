// The cell's waypoints and spawn points and the NPCs' searches for a free one.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Gameplay/Level/NPCSpawnPoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor::LevelGeneration {

// Spawn points stay out of waypoints_, so the searches below, which read only that list, never
// return an NPCSpawnPoint.
void Cell::RegisterWaypoint(Waypoint& waypoint) {
    if (auto* spawn = dynamic_cast<NPCSpawnPoint*>(&waypoint))
        spawnPoints_.emplace_back(spawn);
    else
        waypoints_.emplace_back(&waypoint);
}

// Clears both lists without asking for the kind. Repeated registrations go together, and an
// unknown waypoint changes nothing.
void Cell::UnregisterWaypoint(Waypoint& waypoint) {
    std::erase_if(waypoints_, [&](const Engine::Ref<Waypoint>& r) { return r.Get() == &waypoint; });
    std::erase_if(spawnPoints_, [&](const Engine::Ref<NPCSpawnPoint>& r) { return r.Get() == &waypoint; });
}

// One pass that keeps the closest match so far. Distances are compared squared to avoid roots, so
// limits of 2 and 10 accept 4 up to but not including 100. Of two equally near waypoints the one
// registered first wins, and null means none qualified.
template <class Accept>
Waypoint* Cell::NearestFree(Engine::Vector3 position, WaypointType type, float minimumDistance, float maximumDistance,
                            Accept accept) const {
    Waypoint* best = nullptr;
    float bestDistance = maximumDistance * maximumDistance;
    const float minimum = minimumDistance * minimumDistance;
    for (const auto& r : waypoints_) {
        Waypoint* w = r.Get();
        if (!w || w->Type != type || w->IsReserved()) continue;
        const float s = (position - w->Node().Position()).SqrMagnitude();
        // The caller's accept runs last, only for waypoints that would beat the current best.
        if (s < minimum || !(s < bestDistance) || !accept(*w)) continue;
        best = w;
        bestDistance = s;
    }
    return best;
}

Waypoint* Cell::GetNearestFreeWaypointOfType(Engine::Vector3 position, WaypointType type, float minimumDistance,
                                             float maximumDistance) {
    return NearestFree(position, type, minimumDistance, maximumDistance, [](const Waypoint&) { return true; });
}

Waypoint* Cell::GetNearestFreeWaypointOfType(Engine::Vector3 position, WaypointType type, int minimumFloor,
                                             int maximumFloor, float minimumDistance, float maximumDistance) {
    return NearestFree(position, type, minimumDistance, maximumDistance, [&](const Waypoint& w) {
        return w.FloorLevel() >= minimumFloor && w.FloorLevel() <= maximumFloor;
    });
}

// Accepts only waypoints on the far side of position as seen from the alarm. With position at x =
// 0 and the alarm at x = 5, away is -5; a waypoint at x = -3 gives -15 and passes, one at x = 2
// gives 10 and fails. If the alarm is at position itself, every product is 0 and the result is
// null.
Waypoint* Cell::GetNearestFreeWaypointOfType(Engine::Vector3 position, WaypointType type, Engine::Vector3 alarmPosition,
                                             float minimumDistance, float maximumDistance) {
    const Engine::Vector3 away = position - alarmPosition;
    return NearestFree(position, type, minimumDistance, maximumDistance, [&](const Waypoint& w) {
        return Engine::Vector3::Dot(away, position - w.Node().Position()) < 0;
    });
}

Waypoint* Cell::GetRandomFreeWaypointOfType(WaypointType type) {
    // Scratch list shared with the enemy-distance search below; collecting first gives each free
    // match the same chance in a single draw.
    tempFreeWaypoints_.clear();
    for (const auto& r : waypoints_)
        if (Waypoint* w = r.Get(); w && w->Type == type && !w->IsReserved()) tempFreeWaypoints_.emplace_back(w);
    if (tempFreeWaypoints_.empty()) return nullptr;
    return tempFreeWaypoints_[static_cast<size_t>(
                                  Engine::Random::Range(0, static_cast<int>(tempFreeWaypoints_.size())))]
        .Get();
}

Waypoint* Cell::GetRandomFreeWaypointOfTypeMinDistanceToEnemyTeam(WaypointType type, RelationshipState enemyTeam,
                                                                  float minimumDistance) {
    tempFreeWaypoints_.clear();
    for (const auto& r : waypoints_)
        if (Waypoint* w = r.Get(); w && w->Type == type && !w->IsReserved()) tempFreeWaypoints_.emplace_back(w);
    if (tempFreeWaypoints_.empty()) return nullptr;
    tempNPCsList_.clear();
    for (const auto& r : npcs_)
        if (NPC* npc = r.Get(); npc && npc->NPCTeam == enemyTeam) tempNPCsList_.push_back({npc, 0, 0});
    const float sqrMinimum = minimumDistance * minimumDistance;
    // Tests candidates in random order and discards those too close, so the loop ends after at
    // most one test per waypoint. Without enemies the first draw is returned.
    while (!tempFreeWaypoints_.empty()) {
        const int i = Engine::Random::Range(0, static_cast<int>(tempFreeWaypoints_.size()));
        Waypoint* candidate = tempFreeWaypoints_[static_cast<size_t>(i)].Get();
        const Engine::Vector3 p = candidate->Node().Position();
        const bool tooClose = std::any_of(tempNPCsList_.begin(), tempNPCsList_.end(), [&](const NPCScoreDistance& e) {
            const Engine::Vector3 q = e.npc->Node().Position();
            const float dx = p.x - q.x, dz = p.z - q.z;
            // Height is left out, so an enemy on the floor above also blocks a waypoint. Exactly
            // the minimum is far enough: dx 3 and dz 4 pass for a minimum of 5.
            return dx * dx + dz * dz < sqrMinimum;
        });
        if (!tooClose) return candidate;
        tempFreeWaypoints_.erase(tempFreeWaypoints_.begin() + i);
    }
    return nullptr;
}

}  // namespace Brakmor::LevelGeneration

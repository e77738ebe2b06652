// The cell's NPC register, searches, alarms, completion and deactivation.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Fragments/CombinedMeshChunksManager.h"
#include "framework/Combat/Fragments/FragmentsStorage.h"
#include "framework/Helpers/Constants.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor::LevelGeneration {

namespace {
// Left squared to spare the root; callers compare it with a squared radius or take the root
// themselves.
float SqrDistanceXZ(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace

KorVane::Combat::Fragments::FragmentsStorage* Cell::Storage() const {
    const Engine::SceneObject* object = fragmentsStorage_.Get();
    return object ? object->GetComponent<KorVane::Combat::Fragments::FragmentsStorage>() : nullptr;
}

// Only enemies are counted, and CheckCellCompleted relies on these counters. An NPC must therefore
// have the same team and type when it leaves as when it was registered.
void Cell::AdjustEnemyCounter(const NPC& npc, int delta) {
    if (npc.NPCTeam != RelationshipState::Enemy) return;
    switch (npc.GetNPCType()) {
        case NPCType::Structure: countEnemyStructureNPCs_ += delta; break;
        case NPCType::Vehicle: countEnemyVehicleNPCs_ += delta; break;
        case NPCType::Human: countEnemyHumanNPCs_ += delta; break;
    }
}

// No test for duplicates: an NPC registered twice would also be counted twice.
void Cell::RegisterNPC(NPC& npc) {
    npcs_.emplace_back(&npc);
    AdjustEnemyCounter(npc, +1);
}

// The NPC leaves the list and the counter before the director is told and completion is checked,
// so both see the state without it. This is how the removal of the last enemy completes the
// current cell.
void Cell::UnregisterNPC(NPC& npc) {
    const auto it =
        std::find_if(npcs_.begin(), npcs_.end(), [&](const Engine::Ref<NPC>& r) { return r.Get() == &npc; });
    if (it == npcs_.end()) return;
    npcs_.erase(it);
    GameplayManager* director = GameplayManager::Instance();
    const bool current = director && director->CurrentCell() == this;
    if (npc.NPCTeam == RelationshipState::Enemy) {
        AdjustEnemyCounter(npc, -1);
        if (current) director->UpdateEnemyCounter(npc.GetNPCType(), *this);
    }
    if (current) CheckCellCompleted();
}

// A snapshot of the sum: later registrations do not change it until this runs again.
void Cell::CalculateCurrentDifficulty() {
    difficulty_ = 0;
    for (const auto& r : npcs_)
        if (const NPC* npc = r.Get()) difficulty_ += npc->Difficulty;
}

Engine::Bounds Cell::GetNPCBounds(bool civilians, bool players) {
    bool any = false;
    Engine::Bounds bounds;
    for (const auto& r : npcs_) {
        NPC* npc = r.Get();
        if (!npc) continue;
        const bool wanted = npc->NPCTeam == RelationshipState::Enemy ||
                            (civilians && npc->NPCTeam == RelationshipState::Neutral) ||
                            (players && npc->NPCTeam == RelationshipState::Ally);
        if (!wanted) continue;
        // The first match sets the box, since encapsulating into a default one would stretch it to
        // that box's position.
        if (!any)
            bounds = npc->GetBounds();
        else
            bounds.Encapsulate(npc->GetBounds());
        any = true;
    }
    return any ? bounds : cellBounds_;
}

// An average that leans strongly towards NPCs close to the position and towards enemies; neutrals
// are left out. Without any contributor it gives the centre of the cell's box.
Engine::Vector3 Cell::GetWeightedNPCAvgPos(Engine::Vector3 position) {
    Engine::Vector3 sum;
    float weights = 0;
    for (const auto& r : npcs_) {
        const NPC* npc = r.Get();
        if (!npc || npc->NPCTeam == RelationshipState::Neutral) continue;
        const float w = npc->NPCTeam == RelationshipState::Enemy ? 15.0f : 1.0f;
        const Engine::Vector3 p = npc->Node().Position();
        // The floor of 0.1 keeps the division finite for an NPC standing on the position itself.
        const float s = std::max((p - position).SqrMagnitude(), 0.1f);
        // s is already a squared distance, so weight falls with the fourth power. An enemy 2 away
        // gets 15 / 16 = 0.94, slightly less than an ally 1 away with 1.
        const float weight = w / (s * s);
        sum = sum + p * weight;
        weights += weight;
    }
    return weights > 0 ? sum / weights : cellBounds_.center;
}

void Cell::CalculateAvgEnemyNPCPosXZ() {
    Engine::Vector2 sum;
    int count = 0;
    for (const auto& r : npcs_) {
        const NPC* npc = r.Get();
        if (!npc || npc->NPCTeam != RelationshipState::Enemy) continue;
        const Engine::Vector3 p = npc->Node().Position();
        sum = sum + Engine::Vector2{p.x, p.z};
        ++count;
    }
    // Zero without enemies, which cannot be told from a true average at the origin.
    avgEnemyNPCPosXZ_ = count > 0 ? sum / static_cast<float>(count) : Engine::Vector2{};
}

// Compares squared distances in all three axes; on a tie the NPC registered earlier wins.
NPC* Cell::GetNearestNPCOfType(const Engine::SceneNode& from, NPCType type, RelationshipState team) {
    NPC* best = nullptr;
    float bestDistance = 0;
    const Engine::Vector3 origin = from.Position();
    for (const auto& r : npcs_) {
        NPC* npc = r.Get();
        if (!npc || npc->NPCTeam != team || npc->GetNPCType() != type) continue;
        const float d = (npc->Node().Position() - origin).SqrMagnitude();
        if (!best || d < bestDistance) best = npc, bestDistance = d;
    }
    return best;
}

NPC* Cell::GetNearestNPC(const Engine::SceneNode& from, RelationshipState team) {
    NPC* best = nullptr;
    float bestDistance = 0;
    const Engine::Vector3 origin = from.Position();
    for (const auto& r : npcs_) {
        NPC* npc = r.Get();
        if (!npc || npc->NPCTeam != team) continue;
        const float d = (npc->Node().Position() - origin).SqrMagnitude();
        if (!best || d < bestDistance) best = npc, bestDistance = d;
    }
    return best;
}

// Here a higher score is better, unlike in GetBestTarget: 1 / (d + 0.001) gives 1000 at distance 0
// and about 0.1 at 10. The result is in registration order, not sorted.
int Cell::GetNPCsWithinRangeXZ(Engine::Vector3 position, float range, RelationshipState team,
                               std::vector<NPCScoreDistance>& result, const NPC* leaveOut) {
    result.clear();
    for (const auto& r : npcs_) {
        NPC* npc = r.Get();
        if (!npc || npc == leaveOut || npc->NPCTeam != team) continue;
        const float d = std::sqrt(SqrDistanceXZ(npc->Node().Position(), position));
        if (d <= range) result.push_back({npc, 1.0f / (d + 0.001f), d});
    }
    return static_cast<int>(result.size());
}

// Scores each NPC of the team, then walks them from the lowest score up and takes the first that
// passes a sight test. Null means that the cell lists nobody of that team.
NPC* Cell::GetBestTarget(NPC& asker, RelationshipState team, bool canShootThroughWalls, Engine::Vector3& offset) {
    offset = {};
    tempNPCsList_.clear();
    const Engine::Vector3 origin = asker.Node().Position();
    for (const auto& r : npcs_) {
        NPC* npc = r.Get();
        if (!npc || npc->NPCTeam != team) continue;
        const float distance = (npc->Node().Position() - origin).SqrMagnitude();
        // The penalty ranks by threat: 0 for one shooting at the asker, 80 for one shooting
        // otherwise, 150 for an armed one holding fire, 260 for an unarmed one.
        float a = 260;
        if (npc->Weapon) {
            const bool targetsAsker = npc->Target() == static_cast<IAttackable*>(&asker);
            a = npc->IsShooting() ? (targetsAsker ? 0.0f : 80.0f) : 150.0f;
        }
        const KorVane::Combat::Health::Health* health = npc->Health.Get();
        // An NPC 10 away that shoots at the asker, with difficulty 30 and health 100, scores 100 -
        // 9.99 + 0 + 75 = 165.01. An unarmed one with the same values only 5 away scores 25 - 9.99
        // + 260 + 75 = 350.01 and comes later.
        const float score = distance - npc->Difficulty * 0.333f + a + (health ? health->CurrentHealth() : 0.0f) * 0.75f;
        tempNPCsList_.push_back({npc, score, distance});
    }
    if (tempNPCsList_.empty()) return nullptr;
    // Stable, so NPCs that compare equal keep their registration order and the choice does not
    // flicker between calls.
    std::stable_sort(tempNPCsList_.begin(), tempNPCsList_.end());
    KorVane::Combat::Weapons::Weapon* weapon = asker.Weapon.Get();
    // Sight tests may destroy nothing, but keep the scratch list safe from re-entry anyway.
    const std::vector<NPCScoreDistance> candidates = tempNPCsList_;
    for (const NPCScoreDistance& c : candidates) {
        Engine::SceneObject* blocker = nullptr;
        if (asker.IsInLineOfSight(*c.npc, blocker)) return c.npc;
        // The same layers as the asker's own sight test: breakable scenery only, never static walls.
        if (canShootThroughWalls && blocker &&
            ((1u << blocker->Layer()) & static_cast<std::uint32_t>(KorVane::Helpers::Constants::DYNAMICFRAG_LAYER)) !=
                0)
            return c.npc;
        Engine::Vector3 corner;
        // The probe looks from the weapon rather than from the asker. The stored distance is
        // squared, hence the squared attack range.
        if (weapon && c.distance < weapon->SqrAttackDistance() &&
            asker.IsInLineOfSight(c.npc->Owner(), weapon->Node().Position(), c.npc->GetBounds(), blocker, corner)) {
            // Only 20 to 60 percent of the way to the corner that was found; the other ways out
            // leave the offset at zero.
            offset = corner * Engine::Random::Range(0.2f, 0.6f);
            return c.npc;
        }
    }
    return candidates.front().npc;
}

// The first position and the radius choose who is alarmed; alarmPosition is what they are told.
// The distance ignores height, so NPCs on other floors hear it too.
void Cell::AlarmNPCs(Engine::Vector3 position, Engine::Vector3 alarmPosition, float radius) {
    if (!isActive_) return;
    const float sqrRadius = radius * radius;
    // Alarmed NPCs may alarm others: walk a snapshot.
    const std::vector<Engine::Ref<NPC>> snapshot = npcs_;
    for (const auto& r : snapshot) {
        NPC* npc = r.Get();
        if (!npc || !npc->IsAlive()) continue;
        if (SqrDistanceXZ(npc->Node().Position(), position) > sqrRadius) continue;
        // Set before SetAlarmed, so whatever reacts to the alarm already finds the new position.
        npc->AlarmPos = alarmPosition;
        npc->SetAlarmed(true);
    }
}

// Independent of alarmedAll_, so it can be repeated for a team.
void Cell::AlarmAll(RelationshipState team) {
    if (!isActive_) return;
    const std::vector<Engine::Ref<NPC>> snapshot = npcs_;
    for (const auto& r : snapshot)
        if (NPC* npc = r.Get(); npc && npc->NPCTeam == team) npc->SetAlarmed(true);
}

void Cell::AlarmAll() {
    if (alarmedAll_ || !isActive_) return;
    // Set before the walk, so an alarmed NPC that calls back here returns at once. ResetAlarmed
    // does not clear it.
    alarmedAll_ = true;
    const std::vector<Engine::Ref<NPC>> snapshot = npcs_;
    for (const auto& r : snapshot)
        if (NPC* npc = r.Get()) npc->SetAlarmed(true);
}

void Cell::ResetAlarmed(NPCState state) {
    for (const auto& r : npcs_)
        if (NPC* npc = r.Get()) npc->ResetAlarmed(state);
}

// The cell must be active before the final check, which otherwise does nothing. A cell without
// enemies completes right here, after the listeners have heard of its start.
void Cell::BeginGameplay() {
    isActive_ = true;
    if (auto* storage = Storage()) storage->State = KorVane::Combat::Fragments::FragmentsStorageState::Active;
    OnCellBeginGameplay.Invoke();
    CheckCellCompleted();
}

void Cell::CheckCellCompleted() {
    if (isActive_ && countEnemyHumanNPCs_ + countEnemyVehicleNPCs_ + countEnemyStructureNPCs_ == 0) CellCompleted();
}

void Cell::CellCompleted() {
    if (cellCompleted_) return;
    GameplayManager* director = GameplayManager::Instance();
    // Leaving without the mark keeps completion open, so a later check can still succeed once this
    // is the current cell.
    if (!director || director->CurrentCell() != this || director->IsGameOver()) return;
    // Marked first: whatever the director or a listener does cannot complete it again.
    cellCompleted_ = true;
    director->CellCompleted(*this);
    OnCellCompleted.Invoke();
    // Delayed by 0.25, so the storage stays active a little beyond the completion.
    Schedule("DeactivateFragmentsStorage", 0.25f);
}

void Cell::DeactivateFragmentsStorage() {
    if (auto* storage = Storage()) storage->State = KorVane::Combat::Fragments::FragmentsStorageState::Inactive;
}

// Works in two stages. The first call on an active cell stops its NPCs' physics, freezes the
// fragments and merges scenery; a call on an inactive cell instead turns resting bodies static.
void Cell::DeactivateCell() {
    if (isActive_) {
        std::vector<NPC*> npcs;
        // Collected from the node tree, not from npcs_, so NPCs that have already unregistered but
        // still hang below the cell are included.
        Owner().GetComponentsInChildren(npcs);
        for (NPC* npc : npcs) npc->DeactivatePhysicsSimulation();
        if (auto* storage = Storage()) storage->FreezeChildren();
        if (auto* merger = KorVane::Combat::Fragments::CombinedMeshChunksManager::Find()) {
            // Nothing in a cell left behind changes any more: its scenery can merge.
            merger->CombinePendingUnder(Node(), 2);
            merger->ForceCombineLooseFragments(2);
        }
        // This sends the next call to the second stage and also silences alarms and completion
        // checks.
        isActive_ = false;
        return;
    }
    std::vector<Engine::RigidBody*> bodies;
    Owner().GetComponentsInChildren(bodies);
    for (Engine::RigidBody* body : bodies) {
        if (body->IsKinematic()) continue;
        // Awake bodies count as resting when both squared speeds are below 0.1, a speed of about
        // 0.32. Bodies still moving are left for a later call, which skips those already made
        // kinematic.
        const bool resting = body->IsSleeping() ||
                             (body->Velocity().SqrMagnitude() < 0.1f && body->AngularVelocity().SqrMagnitude() < 0.1f);
        if (!resting) continue;
        body->Owner().SetStatic(true);
        body->SetKinematic(true);
    }
}

}  // namespace Brakmor::LevelGeneration

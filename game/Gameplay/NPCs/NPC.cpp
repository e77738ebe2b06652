/*
 * Runs the decisions that the kinds of NPC share. OnUpdate counts down the current burst, calls
 * AIUpdate once the interval has passed, clears the cached aim point and hands over to
 * UpdateWhenAlive. AIUpdate leads through TryShootingAtTargetIfPossible, which tests sight, to
 * ShootAtTarget; the weapon's events then come back through WeaponReadyForShooting, which keeps
 * the burst going while npcState_ is AttackingEnemy. OnStart makes those subscriptions, and
 * UnbindWeapon has to end them at death or destruction.
 */
#include "game/Gameplay/NPCs/NPC.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/Helpers/SharedParticleSystem.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/ProjectileTraits.h"
#include "game/Gameplay/Player/Player.h"

namespace Brakmor {

BRAKMOR_REFLECT(NPC) {
    type.Field("Weapon", &NPC::Weapon);
    type.Field("ShootingProbability", &NPC::ShootingProbability);
    type.Field("ShootingDuration", &NPC::ShootingDuration);
    type.Field("ReloadTime", &NPC::ReloadTime);
    type.Field("NPCUpdateInterval", &NPC::NPCUpdateInterval);
    type.Field("NPCTeam", &NPC::NPCTeam);
    type.Field("Difficulty", &NPC::Difficulty);
    type.Field("AlarmPos", &NPC::AlarmPos);
    type.Field("NPCAttackingPosition", &NPC::NPCAttackingPosition);
    // The name matches the string given to Schedule and CancelScheduled, so change them together.
    type.Method("ReloadWeapon", &NPC::ReloadWeapon);
    // The cast picks the overload without a parameter.
    type.Method("ResetAlarmed", static_cast<void (NPC::*)()>(&NPC::ResetAlarmed));
}

void NPC::OnCreate() {
    DestructibleBaseClass::OnCreate();
    navPath_.Clear();
    // NPCs made together decide in different frames.
    npcUpdateTime_ = Engine::Random::Range(0.0f, NPCUpdateInterval);
}

void NPC::OnStart() {
    DestructibleBaseClass::OnStart();
    // Set before the early return, so an unarmed NPC ends up with false.
    canShootThroughWalls_ = false;
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    if (!weapon) return;
    // Weapon is a public field and can be reassigned; this remembers which weapon holds the two
    // subscriptions.
    boundWeapon_ = weapon;
    readyId_ = weapon->OnAfterShootingWait.Subscribe([this] { WeaponReadyForShooting(); });
    magEmptyId_ = weapon->OnMagEmpty.Subscribe([this] { WeaponNeedsReload(); });
    canShootThroughWalls_ = ProjectileTraits::Of(*weapon).canActivateFragments;
}

void NPC::UnbindWeapon() {
    KorVane::Combat::Weapons::Weapon* weapon = boundWeapon_.Get();
    // A second call finds boundWeapon_ empty and returns, so Die and OnDestroy can both come here.
    if (!weapon) return;
    weapon->OnAfterShootingWait.Unsubscribe(readyId_);
    weapon->OnMagEmpty.Unsubscribe(magEmptyId_);
    boundWeapon_.Reset();
}

void NPC::OnDestroy() {
    // The subscribed lambdas capture this, so they must be gone before the NPC is.
    UnbindWeapon();
    DestructibleBaseClass::OnDestroy();
}

void NPC::OnUpdate() {
    if (!IsAlive()) return;
    const float dt = Engine::Time::DeltaTime();
    // Seconds left in the burst. The last step may take it just below zero, hence the tests
    // against > 0 and <= 0.
    if (isShooting_ > 0) isShooting_ -= dt;
    npcUpdateTime_ += dt;
    if (npcUpdateTime_ >= NPCUpdateInterval) {
        // Subtracting keeps the remainder: at 0.81 with an interval of 0.8, 0.01 carries over. At
        // most one decision runs per frame, so a long frame is caught up over the next ones.
        npcUpdateTime_ -= NPCUpdateInterval;
        AIUpdate();
    }
    // Cleared after AIUpdate and before UpdateWhenAlive, so movement and aiming in this frame work
    // from a fresh target position.
    targetPositionCalculated_ = false;
    UpdateWhenAlive();
}

void NPC::SetAlarmed(bool alarmed) {
    // States above Alarmed, such as AttackingEnemy or TakingCover, are neither lowered nor alarmed
    // again. An NPC that is exactly Alarmed passes: false relaxes it, true runs OnAlarmed once
    // more.
    if (static_cast<int>(npcState_) > static_cast<int>(NPCState::Alarmed) || !Enabled()) return;
    const NPCState previous = npcState_;
    npcState_ = alarmed ? NPCState::Alarmed : NPCState::Relaxed;
    if (alarmed) OnAlarmed(previous);
}

void NPC::SetCell(LevelGeneration::Cell* cell) {
    // Leaving comes before joining, so passing the current cell ends with the NPC registered; null
    // only leaves.
    if (LevelGeneration::Cell* old = cell_.Get()) old->UnregisterNPC(*this);
    cell_ = cell;
    if (cell) cell->RegisterNPC(*this);
}

void NPC::SetCurrentWaypoint(Waypoint* waypoint) {
    // Releasing first means that setting the same waypoint again still ends with it reserved.
    if (Waypoint* old = currentWaypoint_.Get()) old->Unreserve(this);
    currentWaypoint_ = waypoint;
    if (waypoint) waypoint->Reserve(this);
}

void NPC::SetCurrentWaypointField(Waypoint* waypoint) { currentWaypoint_ = waypoint; }

Engine::Vector3 NPC::TargetPosition() {
    CalculateTargetPositionAndDistance();
    return targetPosition_;
}

float NPC::TargetDistance() {
    CalculateTargetPositionAndDistance();
    return targetDistance_;
}

void NPC::CalculateTargetPositionAndDistance() {
    // The result holds until OnUpdate or SetAsTarget clears the flag.
    if (targetPositionCalculated_) return;
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    if (!Target() && weapon && !weapon->IsMagEmpty()) FindBestTarget();
    IAttackable* target = Target();
    if (!target) {
        // Without a target the aim is one unit straight ahead. The flag stays false, so the next
        // call searches again.
        targetPosition_ = Node().Position() + Node().Forward();
        targetDistance_ = 1;
        return;
    }
    // The offset comes from the search in GetBestEnemy; the nearest-NPC searches set it to zero.
    const Engine::Vector3 aim = target->GetAttackPosition() + localAttackPosition_;
    targetPosition_ = weapon ? weapon->CalculateTargetAimPosition(aim, target->GetVelocity()) : aim;
    targetDistance_ = Engine::Vector3::Distance(Node().Position(), targetPosition_);
    targetPositionCalculated_ = true;
}

void NPC::AIUpdate() {
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    if (!Alarmed() || !weapon || weapon->IsMagEmpty()) return;
    // The dice are rolled only between bursts: with 0.3, about three decisions in ten start one,
    // and the rest just turn the weapon to the target. During a burst each decision tries to
    // shoot.
    if (isShooting_ <= 0) {
        if (Engine::Random::Value() < ShootingProbability) {
            isShooting_ = ShootingDuration;
        } else {
            weapon->LookAt(TargetPosition());
            return;
        }
    }
    TryShootingAtTargetIfPossible();
}

void NPC::TryShootingAtTargetIfPossible() {
    IAttackable* target = Target();
    if (!target) return;
    if (!target->IsAlive()) {
        // A dead target costs this attempt; the next aim calculation looks for another.
        SetAsTarget(nullptr);
        return;
    }
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    const bool isPlayer = dynamic_cast<Player*>(target) != nullptr;
    const float sqrDistance = (TargetPosition() - Node().Position()).SqrMagnitude();
    // The range limit does not apply to the player. The distance is taken to the aim point, which
    // includes the lead, and compared as squares.
    if (!isPlayer && weapon && sqrDistance >= weapon->SqrAttackDistance()) return;
    if (IsInLineOfSight(*target)) {
        ShootAtTarget();
        return;
    }
    // The attack position is hidden, so the corners of the bounds are tried.
    Engine::Vector3 offset;
    if (IsInLineOfSight(*target, target->GetBounds(), offset)) {
        // The corner offset is 0.8 of the extents, so the shot moves 0.16 to 0.48 of them towards
        // the visible corner.
        ShootAtTarget(TargetPosition() + offset * Engine::Random::Range(0.2f, 0.6f));
        return;
    }
    if (Engine::Random::Value() < PROBABILITY_OF_TARGET_SWITCH) HandleAttackBehaviour();
}

bool NPC::ShootAtTarget() { return ShootAtTarget(TargetPosition()); }

bool NPC::ShootAtTarget(Engine::Vector3 attackPosition) {
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    // A refused shot changes no state and alarms nobody.
    if (!weapon || !weapon->Shoot(attackPosition)) return false;
    npcState_ = NPCState::AttackingEnemy;
    AlarmNearbyNPCs(SHOT_ALARM_RADIUS);
    return true;
}

void NPC::WeaponReadyForShooting() {
    // Any other state set since the shot, such as TakingCover, ends the chain of shots here.
    if (npcState_ != NPCState::AttackingEnemy) return;
    if (isShooting_ > 0)
        TryShootingAtTargetIfPossible();
    else
        npcState_ = NPCState::Alarmed;
}

void NPC::WeaponNeedsReload() {
    // A negative ReloadTime matches neither branch, so the weapon is not reloaded from here.
    if (ReloadTime > 0)
        Schedule("ReloadWeapon", ReloadTime);
    else if (ReloadTime == 0)
        ReloadWeapon();
}

void NPC::ReloadWeapon() {
    if (KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get()) weapon->Reload();
}

void NPC::SetAsTarget(IAttackable* target) {
    target_ = target;
    targetPositionCalculated_ = false;
}

void NPC::FindBestTarget() {
    // An existing target is kept in 92 of 100 calls, which stops the NPC from flitting between
    // enemies. If the search finds nobody, the old target stays.
    if (Target() && !(Engine::Random::Value() < PROBABILITY_OF_TARGET_SWITCH)) return;
    if (NPC* best = GetBestEnemy()) SetAsTarget(best);
}

void NPC::AttackPlayer() {
    if (!Weapon) {
        SetAlarmed(true);
        return;
    }
    // Written directly, so it takes effect even from states in which SetAlarmed would return.
    npcState_ = NPCState::AttackingEnemy;
    GameplayManager* director = GameplayManager::Instance();
    SetAsTarget(director ? director->GetPlayer() : nullptr);
    // The opening burst is twice as long and skips the ShootingProbability roll.
    isShooting_ = 2 * ShootingDuration;
    TryShootingAtTargetIfPossible();
}

void NPC::OnAlarmed(NPCState) {
    if (Weapon) FindBestTarget();
}

void NPC::ResetAlarmed() { ResetAlarmed(NPCState::Alarmed); }

// Unlike SetAlarmed this has no guard, so it can also bring an NPC down from a state above
// Alarmed.
void NPC::ResetAlarmed(NPCState resetState) { npcState_ = resetState; }

void NPC::AlarmNearbyNPCs(float alarmRadius) {
    if (LevelGeneration::Cell* cell = GetCell()) cell->AlarmNPCs(Node().Position(), alarmRadius);
}

void NPC::ShowAlarmedIcon() {
    GameplayManager* director = GameplayManager::Instance();
    KorVane::Helpers::SharedParticleSystem* icon =
        director ? director->GetSharedParticleSystem(ALARMED_ICON_SHARED_PARTICLE_SYSTEM_ID) : nullptr;
    if (icon) icon->Emit(1, Node().Position() + Engine::Vector3{0, 2.5f, 0});
}

NPC::RelationshipState NPC::OpposingTeam() const {
    return NPCTeam == RelationshipState::Enemy ? RelationshipState::Ally : RelationshipState::Enemy;
}

NPC* NPC::GetNearestNPCOfType(NPCType type, RelationshipState team) {
    localAttackPosition_ = {};
    LevelGeneration::Cell* cell = GetCell();
    return cell ? cell->GetNearestNPCOfType(Node(), type, team) : nullptr;
}

NPC* NPC::GetNearestNPC(RelationshipState team) {
    localAttackPosition_ = {};
    LevelGeneration::Cell* cell = GetCell();
    return cell ? cell->GetNearestNPC(Node(), team) : nullptr;
}

NPC* NPC::GetNearestEnemy() { return GetNearestNPC(OpposingTeam()); }

NPC* NPC::GetBestEnemy(RelationshipState team) {
    LevelGeneration::Cell* cell = GetCell();
    if (!cell) {
        localAttackPosition_ = {};
        return nullptr;
    }
    return cell->GetBestTarget(*this, team, canShootThroughWalls_, localAttackPosition_);
}

NPC* NPC::GetBestEnemy() { return GetBestEnemy(OpposingTeam()); }

bool NPC::HasReachedTarget(Engine::Vector3 targetWorldPos, float minDistanceToTarget) const {
    // The comparison is strict: a distance of 0 is never reached.
    return (Node().Position() - targetWorldPos).SqrMagnitude() < minDistanceToTarget * minDistanceToTarget;
}

void NPC::DeactivatePhysicsSimulation() { EnableOutline(false); }

// A challenge of 0.5 changes nothing; 1 turns 0.3 into 0.45 and 0 halves it. Each call scales the
// current value, so repeated calls add up.
void NPC::SetLevelChallenge(float challenge) { ShootingProbability = (challenge + 0.5f) * ShootingProbability; }

Engine::Vector3 NPC::GetAttackPosition() const {
    const Engine::SceneObject* point = NPCAttackingPosition.Get();
    return point ? point->Node().Position() : Node().Position();
}

void NPC::Die() {
    DestructibleBaseClass::Die();
    GameplayManager* director = GameplayManager::Instance();
    if (NPCTeam == RelationshipState::Neutral && director) director->DeductOneStar();
    if (Waypoint* waypoint = currentWaypoint_.Get()) waypoint->Unreserve(this);
    // Counted while the NPC still belongs to its cell, which it leaves at the end.
    if (director) director->CountKill(*this);
    if (Weapon) {
        UnbindWeapon();
        // A reload still pending from the last magazine must not run on a dead NPC.
        CancelScheduled("ReloadWeapon");
    }
    // The death of a soldier in cover must not bring it back to Alarmed later.
    CancelScheduled("ResetAlarmed");
    if (LevelGeneration::Cell* cell = cell_.Get()) {
        // Cleared before unregistering, so code that runs during the call already sees an NPC
        // without a cell.
        cell_.Reset();
        cell->UnregisterNPC(*this);
    }
}

}  // namespace Brakmor

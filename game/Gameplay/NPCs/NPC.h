#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/navigation/NavigationPath.h"
#include "framework/Combat/Teams/RelationshipState.h"
#include "framework/Combat/Weapons/Weapon.h"
#include "game/Gameplay/NPCs/DestructibleBaseClass.h"
#include "game/Gameplay/NPCs/NPCState.h"
#include "game/Gameplay/NPCs/NPCType.h"

namespace Brakmor {

namespace LevelGeneration {
class Cell;
}
class Waypoint;

// Base of every computer-controlled actor: a state and a team, the cell it belongs to, the
// waypoint it holds, a target with a cached aim point, an optional weapon fired in bursts, and
// alarms that spread to its neighbours. Three clocks drive it: aim and movement every frame,
// its own shooting decision every NPCUpdateInterval from a random phase, and the behaviour
// decision that the level director hands to one NPC of the current cell at a time.
class NPC : public DestructibleBaseClass {
    BRAKMOR_REFLECTED(NPC, DestructibleBaseClass)

public:
    using RelationshipState = KorVane::Combat::Teams::RelationshipState;

    static constexpr float PROBABILITY_OF_TARGET_SWITCH = 0.08f;
    static constexpr float MAXIMUM_SIDEWAYS_SPREADING = 8;
    static constexpr float PROBABILITY_OF_SEARCHING_BETTER_COVER = 0.1f;
    static constexpr int ALARMED_ICON_SHARED_PARTICLE_SYSTEM_ID = 1;
    static constexpr float SHOT_ALARM_RADIUS = 8;

    Engine::Ref<KorVane::Combat::Weapons::Weapon> Weapon;
    float ShootingProbability = 0.3f;
    float ShootingDuration = 1;
    float ReloadTime = 2.5f;
    float NPCUpdateInterval = 0.8f;
    RelationshipState NPCTeam = RelationshipState::Enemy;
    float Difficulty = 0;
    Engine::Vector3 AlarmPos;
    Engine::Ref<Engine::SceneObject> NPCAttackingPosition;

    // State and membership.
    NPCState State() const { return npcState_; }
    void SetState(NPCState state) { npcState_ = state; }
    virtual bool Alarmed() const { return static_cast<int>(npcState_) > 9; }
    virtual void SetAlarmed(bool alarmed);
    virtual LevelGeneration::Cell* GetCell() const { return cell_.Get(); }
    // Leaves the old cell's list and joins the new one's.
    virtual void SetCell(LevelGeneration::Cell* cell);
    virtual bool MovementAllowed() const { return movementAllowed_; }
    virtual void SetMovementAllowed(bool allowed) { movementAllowed_ = allowed; }
    virtual Waypoint* CurrentWaypoint() const { return currentWaypoint_.Get(); }
    // Releases the old point, reserves the new one.
    virtual void SetCurrentWaypoint(Waypoint* waypoint);
    // Only the field: the caller holds the reservation already (a spawn point).
    void SetCurrentWaypointField(Waypoint* waypoint);

    // Target and aim.
    IAttackable* Target() const { return target_.Get(); }
    virtual Engine::Vector3 TargetPosition();
    virtual float TargetDistance();
    virtual void CalculateTargetPositionAndDistance();
    bool IsShooting() const { return isShooting_ > 0; }
    float ShootingTimeLeft() const { return isShooting_; }
    bool CanShootThroughWalls() const { return canShootThroughWalls_; }
    Engine::Vector3 LocalAttackPosition() const { return localAttackPosition_; }
    float ShootingDecisionTime() const { return npcUpdateTime_; }

    // Shooting.
    virtual void WeaponReadyForShooting();
    virtual void WeaponNeedsReload();
    virtual void ReloadWeapon();
    virtual void TryShootingAtTargetIfPossible();
    virtual bool ShootAtTarget();
    virtual bool ShootAtTarget(Engine::Vector3 attackPosition);
    virtual void SetAsTarget(IAttackable* target);
    virtual void FindBestTarget();
    virtual void AttackPlayer();

    // Kinds.
    virtual void HandleAttackBehaviour() = 0;
    virtual void HandleEscapeBehaviour() = 0;
    virtual bool MoveToWaypoint(Waypoint& waypoint) = 0;
    virtual bool MoveToPosition(Engine::Vector3 position) = 0;
    virtual void UpdateWhenAlive() = 0;
    // The shooting decision.
    virtual void AIUpdate();
    // The behaviour decision.
    virtual void GameplayUpdate() = 0;
    virtual NPCType GetNPCType() const = 0;

    // Alarms.
    virtual void OnAlarmed(NPCState previousState);
    virtual void ResetAlarmed();
    virtual void ResetAlarmed(NPCState resetState);
    virtual void AlarmNearbyNPCs(float alarmRadius);
    virtual void ShowAlarmedIcon();

    // Searches in the cell.
    virtual NPC* GetNearestNPCOfType(NPCType type, RelationshipState team);
    virtual NPC* GetNearestNPC(RelationshipState team);
    virtual NPC* GetNearestEnemy();
    virtual NPC* GetBestEnemy(RelationshipState team);
    virtual NPC* GetBestEnemy();
    // Enemy for everyone but enemies, whose opponents are the allies.
    RelationshipState OpposingTeam() const;
    virtual Waypoint* GetNearestCover(bool awayFromAlarmPos);
    virtual Waypoint* GetNearestEscape(bool awayFromAlarmPos);
    virtual bool HasReachedTarget(Engine::Vector3 targetWorldPos, float minDistanceToTarget) const;
    virtual void DeactivatePhysicsSimulation();

    // Sight and movement.
    virtual bool IsGrounded(float maxDistance) const;
    virtual bool IsInLineOfSight(IAttackable& target);
    virtual bool IsInLineOfSight(IAttackable& target, Engine::SceneObject*& blocker);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 from, Engine::Vector3 to,
                                 Engine::SceneObject*& blocker);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 from, Engine::Vector3 to,
                                 std::uint32_t layerMask, Engine::SceneObject*& blocker);
    virtual bool IsInLineOfSight(IAttackable& target, const Engine::Bounds& bounds, Engine::Vector3& offset);
    virtual bool IsInLineOfSight(IAttackable& target, const Engine::Bounds& bounds, Engine::SceneObject*& blocker,
                                 Engine::Vector3& offset);
    virtual bool IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 from, const Engine::Bounds& bounds,
                                 Engine::SceneObject*& blocker, Engine::Vector3& offset);
    virtual bool CalculatePath(Engine::Vector3 from, Engine::Vector3 to);
    virtual bool MoveToTarget();
    const Engine::NavigationPath& NavPath() const { return navPath_; }

    virtual void SetLevelChallenge(float challenge);

    // DestructibleBaseClass
    Engine::Vector3 GetAttackPosition() const override;
    void Die() override;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

protected:
    // Where sight rays start: the weapon, else the NPC itself (humans: their eyes).
    virtual Engine::Vector3 SightOrigin() const;
    void UnbindWeapon();

    float npcUpdateTime_ = 0;
    NPCState npcState_ = NPCState::Relaxed;
    bool movementAllowed_ = true;
    Engine::Vector3 targetPosition_;
    float targetDistance_ = 0;
    Engine::Vector3 localAttackPosition_;
    bool targetPositionCalculated_ = false;
    float isShooting_ = 0;
    bool canShootThroughWalls_ = false;
    Engine::NavigationPath navPath_;

private:
    Engine::Ref<LevelGeneration::Cell> cell_;
    Engine::Ref<Waypoint> currentWaypoint_;
    Engine::Ref<IAttackable> target_;
    Engine::Ref<KorVane::Combat::Weapons::Weapon> boundWeapon_;
    unsigned readyId_ = 0, magEmptyId_ = 0;
};

}  // namespace Brakmor

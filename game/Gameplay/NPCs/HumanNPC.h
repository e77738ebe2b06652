#pragma once
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/RigBuilder.h"
#include "engine/animation/RigLayer.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/IContactHandler.h"
#include "engine/physics/RigidBody.h"
#include "framework/Combat/Weapons/Handgun.h"
#include "game/Gameplay/Level/WaypointType.h"
#include "game/Gameplay/NPCs/CharacterAnimatorState.h"
#include "game/Gameplay/NPCs/NPC.h"

namespace Brakmor {

// The NPC on foot. Walks the navigation mesh with an agent whose simulated position it applies
// to its body itself, drives the animator's stance and locomotion parameters, raises its weapon
// through the head, aim and hands rig layers, chooses a stance its cover allows from three ray
// probes, falls when the ground is gone and becomes a ragdoll when it dies. Its own behaviour
// choices are those of civilians; the soldier kinds change a few.
class HumanNPC : public NPC, public Engine::IContactHandler {
    BRAKMOR_REFLECTED(HumanNPC, NPC)

public:
    static constexpr float GROUND_CHECKING_INTERVAL = 0.25f;
    static constexpr float ROTATION_SPEED = 3.8f;
    static constexpr float MIN_ROTATION_TO_TARGET = 6;
    static constexpr float ANIMATOR_SPEED_RUNNING = 4.5f;
    static constexpr float ANIMATOR_SPEED_WALKING = 1.6f;
    static constexpr float ANIMATOR_SPEED_STOPPED = 0;
    // Heights of the capsule per stance; a lying body keeps the standing length along its forward.
    static constexpr float STANDING_HEIGHT = 1.8f;
    static constexpr float CROUCHING_HEIGHT = 1.2f;
    static constexpr float PRONE_HEIGHT = 0.4f;
    static constexpr float STANDING_AGENT_RADIUS = 0.35f;
    static constexpr float LYING_AGENT_RADIUS = 0.6f;
    // Offsets of the three stance probes, each above the one before.
    static constexpr float PRONE_PROBE_HEIGHT = 0.2666f;
    static constexpr float CROUCH_PROBE_STEP = 0.5333f;
    static constexpr float STAND_PROBE_STEP = 0.4f;
    static constexpr float FALLING_SPEED = 5;

    Engine::Ref<Engine::CapsuleCollider> MainCollider;
    Engine::Ref<Engine::SceneObject> RootBone;
    Engine::Ref<Engine::SceneObject> WeaponHolderAiming;
    Engine::Ref<Engine::SceneObject> WeaponHolderHand;
    Engine::Ref<Engine::SceneObject> AimTarget;
    Engine::Vector2 AimTraverseLimits{-60, 60};
    Engine::Ref<Engine::SceneObject> RightHandGrip;
    Engine::Ref<Engine::SceneObject> RightElbowHint;
    Engine::Ref<Engine::SceneObject> LeftHandGrip;
    Engine::Ref<Engine::SceneObject> LeftElbowHint;

    Engine::Event<bool> OnAgentReachedDestination;

    // Falling and landing.
    virtual void MakeGroundCheck();
    virtual void AgentIsFallingDown();
    virtual void AgentLanded();
    virtual void OnLanded();
    // Aiming.
    virtual void RotateTowardsTargetOrFindBetterTarget();
    virtual void AimTargetInTraverseLimitsChanged(bool inside);
    virtual void LookAtTarget();
    virtual void StopLookingAtTarget();
    virtual void DrawWeaponAndStartAiming();
    virtual void StopAimingAndHolsterWeapon(bool forceHolsterWeapon);
    virtual void CollectWeapon(KorVane::Combat::Weapons::Handgun& handgun);
    // Movement.
    virtual void StartWalkingAround();
    virtual void StopMovement(bool softStop);
    virtual void AgentReachedDestination();
    // Stances.
    virtual void SetCharacterHideoutAnimation(Stance allowedStance, bool shallAim);
    virtual void SetCharacterAnimation(CharacterAnimatorState anim, bool shallAim);
    virtual void SetMainColliderHeight(float height, bool standing);
    virtual Stance CheckPossibleStances();
    virtual Stance CheckPossibleStances(const Engine::SceneObject& target, Engine::Vector3 worldPosition,
                                        Engine::Vector3 targetPosition);

    bool IsAimTargetInTraverseLimits() const;
    void OnAgentUpdate();
    // Runs each frame the animator has posed the body.
    void OnAnimatorMove();
    bool AgentReachedDestinationOrGaveUpTrying() const;

    bool IsAiming() const { return isAiming_; }
    bool AgentMoving() const { return agentMoving_; }
    bool AgentTurning() const { return agentTurning_; }
    void SetAgentTurning(bool turning) { agentTurning_ = turning; }
    float AgentSpeed() const { return agentSpeed_; }
    CharacterAnimatorState CurrentStance() const { return stance_; }
    NPCState PreviousNpcState() const { return previousNpcState_; }
    bool AimTargetInLimits() const { return aimTargetInTraverseLimits_; }
    Engine::NavigationAgent* Agent() const { return agent_.Get(); }
    Engine::Animator* CharacterAnimator() const { return animator_.Get(); }

    // NPC
    void Die() override;
    void DamageReceived(float damage) override;
    void ExplosionDamageReceived(Engine::Vector3 worldPos, float damage) override;
    void EnableDamageModel() override;
    void DisableDamageModel() override;
    Engine::Bounds GetBounds() const override;
    using NPC::ShootAtTarget;
    bool ShootAtTarget() override;
    void AttackPlayer() override;
    void HandleAttackBehaviour() override;
    void HandleEscapeBehaviour() override;
    bool MoveToWaypoint(Waypoint& waypoint) override;
    bool MoveToPosition(Engine::Vector3 position) override;
    void UpdateWhenAlive() override;
    void AIUpdate() override;
    void GameplayUpdate() override;
    NPCType GetNPCType() const override { return NPCType::Human; }
    void OnAlarmed(NPCState previousState) override;
    using NPC::ResetAlarmed;
    void ResetAlarmed(NPCState resetState) override;
    void DeactivatePhysicsSimulation() override;

    // IContactHandler
    void OnContactBegin(const Engine::Contact& contact) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

protected:
    // The eye point: half the agent's height above the feet.
    Engine::Vector3 SightOrigin() const override;
    // The stance taken, then cover until the delayed "ResetAlarmed".
    void TakeCover(CharacterAnimatorState stance);
    // Soldiers: the aim follows the target; now and then a nearer enemy within range becomes the target; close enough,
    // a burst starts at once.
    void AimAndSwitchToNearerEnemy(float probability);
    // Soldiers: run to the nearest cover away from the alarm, else crouch or lie where they are.
    void EscapeToCover();
    // The waypoint's stance, else what the probes allow against the target, else any.
    Stance HideoutStanceForCurrentSituation(bool& shallAim);

private:
    void MoveWeaponUnder(Engine::SceneObject* holder);
    void SetLayerWeight(Engine::RigLayer* layer, float weight);
    bool PlaceAgent(Engine::Vector3 position);

    Engine::Ref<Engine::RigBuilder> rigBuilder_;
    Engine::Ref<Engine::Animator> animator_;
    int animationStateParameter_ = 0;
    int aimingParameter_ = 0;
    int moveParameter_ = 0;
    int locomotionParameter_ = 0;
    std::vector<Engine::Ref<Engine::RigidBody>> ragdollRigidbodies_;
    std::vector<Engine::Ref<Engine::Collider>> ragdollColliders_;
    Engine::Ref<Engine::RigLayer> rigLayerHead_;
    Engine::Ref<Engine::RigLayer> rigLayerWeaponAim_;
    Engine::Ref<Engine::RigLayer> rigLayerHands_;
    bool aimTargetInTraverseLimits_ = true;
    bool isAiming_ = true;
    Engine::Ref<Engine::NavigationAgent> agent_;
    bool agentMoving_ = false;
    float agentSpeed_ = 0;
    bool agentTurning_ = false;
    float agentGroundedCheckingTimer_ = 0;
    NPCState previousNpcState_ = NPCState::Relaxed;
    CharacterAnimatorState stance_ = CharacterAnimatorState::Idle;
    Engine::Ref<Engine::Animator> movedAnimator_;
    unsigned movedId_ = 0;
    Engine::Ref<KorVane::Combat::Weapons::Weapon> collectedWeapon_;
    unsigned collectedReadyId_ = 0, collectedMagEmptyId_ = 0;
};

}  // namespace Brakmor

// The human's body: creation, walking on the agent's simulated position, turning, falling and
// landing, and the death that hands the body to the ragdoll.
#include "game/Gameplay/NPCs/HumanNPC.h"

#include <cmath>

#include "engine/animation/Ragdoll.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Contact.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "framework/Combat/Weapons/Explosion.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/Waypoint.h"

namespace Brakmor {

BRAKMOR_REFLECT(HumanNPC) {
    type.Field("MainCollider", &HumanNPC::MainCollider);
    type.Field("RootBone", &HumanNPC::RootBone);
    type.Field("WeaponHolderAiming", &HumanNPC::WeaponHolderAiming);
    type.Field("WeaponHolderHand", &HumanNPC::WeaponHolderHand);
    type.Field("AimTarget", &HumanNPC::AimTarget);
    type.Field("AimTraverseLimits", &HumanNPC::AimTraverseLimits);
    type.Field("RightHandGrip", &HumanNPC::RightHandGrip);
    type.Field("RightElbowHint", &HumanNPC::RightElbowHint);
    type.Field("LeftHandGrip", &HumanNPC::LeftHandGrip);
    type.Field("LeftElbowHint", &HumanNPC::LeftElbowHint);
    // Schedule refers to this method by its name as a string, so this entry and the strings passed
    // below must stay the same.
    type.Method("DeactivatePhysicsSimulation", &HumanNPC::DeactivatePhysicsSimulation);
}

namespace {
// Landing needs ground within 0.05, while a walker starts to fall only beyond 0.3, so small steps
// and slopes do not set off a fall.
constexpr float LANDING_GROUND_DISTANCE = 0.05f;
constexpr float WALKING_GROUND_DISTANCE = 0.3f;
constexpr float NAVMESH_LANDING_DISTANCE = 0.2f;
constexpr float ARRIVAL_GROUND_CHECK_ADVANCE = 0.125f;
// Squared, so it stands for half a unit of horizontal distance.
constexpr float MIN_TURNING_SQR_DISTANCE = 0.25f;
constexpr float SOFT_STOP_DISTANCE = 0.25f;
}  // namespace

void HumanNPC::OnCreate() {
    NPC::OnCreate();
    rigBuilder_ = Owner().GetComponent<Engine::RigBuilder>();
    animator_ = Owner().GetComponent<Engine::Animator>();
    animationStateParameter_ = Engine::Animator::StringToHash("AnimationState");
    aimingParameter_ = Engine::Animator::StringToHash("Aiming");
    moveParameter_ = Engine::Animator::StringToHash("Move");
    locomotionParameter_ = Engine::Animator::StringToHash("Locomotion");
    // Without a root bone both ragdoll lists stay empty and the loops over them do nothing.
    if (Engine::SceneObject* root = RootBone.Get()) {
        std::vector<Engine::RigidBody*> bodies;
        root->GetComponentsInChildren(bodies, true);
        ragdollRigidbodies_.assign(bodies.begin(), bodies.end());
        std::vector<Engine::Collider*> colliders;
        root->GetComponentsInChildren(colliders, true);
        ragdollColliders_.assign(colliders.begin(), colliders.end());
    }
    if (Engine::RigBuilder* rig = rigBuilder_.Get()) {
        rigLayerHead_ = rig->FindLayer("RigLayerHead");
        rigLayerWeaponAim_ = rig->FindLayer("RigLayerWeaponAim");
        rigLayerHands_ = rig->FindLayer("RigLayerHands");
    }
    agent_ = Owner().GetComponent<Engine::NavigationAgent>();
    if (Engine::NavigationAgent* agent = agent_.Get()) {
        // The agent only simulates its position and OnAnimatorMove copies it to the node; letting
        // the agent write it too would give the node two writers. Rotation while walking is left
        // to the agent.
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(true);
    }
    // A random starting phase spreads the ground checks of humans created together over different
    // frames.
    agentGroundedCheckingTimer_ = Engine::Random::Range(0.0f, GROUND_CHECKING_INTERVAL);
    if (Engine::Animator* animator = animator_.Get()) {
        // Kept next to the id so that OnDestroy unsubscribes from this same animator.
        movedAnimator_ = animator;
        movedId_ = animator->Moved.Subscribe([this](Engine::Animator&) { OnAnimatorMove(); });
    }
    StopAimingAndHolsterWeapon(true);
}

void HumanNPC::OnStart() {
    NPC::OnStart();
    if (KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get()) {
        // The weapon is put in the hand first and then holstered again, because the call in
        // OnCreate ran before it was collected.
        if (Engine::SceneObject* hand = WeaponHolderHand.Get()) weapon->CollectWeapon(hand->Node());
        StopAimingAndHolsterWeapon(true);
    }
    StopLookingAtTarget();
}

void HumanNPC::OnDestroy() {
    if (Engine::Animator* animator = movedAnimator_.Get()) animator->Moved.Unsubscribe(movedId_);
    // Die clears Weapon, so the two handlers are removed through this separate reference.
    if (KorVane::Combat::Weapons::Weapon* weapon = collectedWeapon_.Get()) {
        weapon->OnAfterShootingWait.Unsubscribe(collectedReadyId_);
        weapon->OnMagEmpty.Unsubscribe(collectedMagEmptyId_);
    }
    NPC::OnDestroy();
}

Engine::Vector3 HumanNPC::SightOrigin() const {
    const Engine::NavigationAgent* agent = agent_.Get();
    // Half the agent's height above the node. Once EnableDamageModel has released the agent, this
    // is the node position itself.
    return Node().Position() + Engine::Vector3{0, agent ? agent->Height() * 0.5f : 0.0f, 0};
}

void HumanNPC::UpdateWhenAlive() {
    const bool inside = IsAimTargetInTraverseLimits();
    // The handler runs only when the aim target crosses a limit, not on every update.
    if (inside != aimTargetInTraverseLimits_) {
        aimTargetInTraverseLimits_ = inside;
        AimTargetInTraverseLimitsChanged(inside);
    }
    OnAgentUpdate();
}

bool HumanNPC::IsAimTargetInTraverseLimits() const {
    const Engine::SceneObject* aim = AimTarget.Get();
    // Without an aim target nothing restricts the aim, so it counts as inside.
    if (!aim) return true;
    const Engine::Vector3 local = aim->Node().LocalPosition();
    const Engine::Vector3 h{local.x, 0, local.z};
    float angle = 0;
    // Angle is unsigned, so the side is taken from x: a local aim point at (-1, 0, 1) gives minus
    // 45 degrees, which limits of -60 and 60 accept. A point straight above or below has no
    // heading and stays at 0. The limits themselves count as outside.
    if (h.SqrMagnitude() > 0) {
        angle = Engine::Vector3::Angle(Engine::Vector3::Forward(), h);
        if (h.x < 0) angle = -angle;
    }
    return angle > AimTraverseLimits.x && angle < AimTraverseLimits.y;
}

void HumanNPC::OnAgentUpdate() {
    Engine::NavigationAgent* agent = agent_.Get();
    if (!agent) return;
    const float dt = Engine::Time::DeltaTime();
    // Walking and turning on the spot exclude each other: this branch returns, because the agent
    // sets the rotation while it moves.
    if (agentMoving_) {
        if (AgentReachedDestinationOrGaveUpTrying()) {
            AgentReachedDestination();
            agentSpeed_ = ANIMATOR_SPEED_STOPPED;
            agentMoving_ = false;
            // Replaces the TakingCover the arrival may just have set.
            npcState_ = Alarmed() ? NPCState::Alarmed : NPCState::Relaxed;
            // The check made on arrival pushes the next periodic one back by an eighth of a
            // second.
            agentGroundedCheckingTimer_ -= ARRIVAL_GROUND_CHECK_ADVANCE;
            // Runs after the state is settled, since a fall starting here saves npcState_ as what
            // to resume after landing.
            MakeGroundCheck();
        } else {
            agentSpeed_ = agent->Velocity().Magnitude();
        }
        if (Engine::Animator* animator = animator_.Get()) {
            animator->SetBool(moveParameter_, agentSpeed_ > 0.1f);
            animator->SetFloat(locomotionParameter_, agentSpeed_);
        }
        agentGroundedCheckingTimer_ += dt;
        if (agentGroundedCheckingTimer_ >= GROUND_CHECKING_INTERVAL) {
            // Subtracting instead of zeroing keeps the overshoot, so the average rate does not
            // depend on the frame length.
            agentGroundedCheckingTimer_ -= GROUND_CHECKING_INTERVAL;
            MakeGroundCheck();
        }
        return;
    }
    if (!agentTurning_) return;
    if (!Target()) {
        agentTurning_ = false;
        return;
    }
    Engine::Vector3 h = TargetPosition() - Node().Position();
    // Flattened so that the body turns about the vertical and does not lean towards a higher or
    // lower target.
    h.y = 0;
    // So close, the heading is unstable. The turning flag stays set, so the turn goes on once the
    // target is further away.
    if (h.SqrMagnitude() <= MIN_TURNING_SQR_DISTANCE) return;
    const Engine::Quaternion goal = Engine::Quaternion::LookRotation(h);
    // Covers a share of the remaining angle per frame, so the turn is quick at first and slows
    // near the goal.
    const Engine::Quaternion turned = Engine::Quaternion::Slerp(Node().Rotation(), goal, ROTATION_SPEED * dt);
    Node().SetRotation(turned);
    // A quaternion and its negation are the same rotation, hence the absolute value. Nearly equal
    // ones count as angle 0, because rounding could otherwise report a small angle that keeps the
    // turn from finishing.
    const float angle =
        std::fabs(Engine::Quaternion::Dot(turned, goal)) > 0.999999f ? 0.0f : Engine::Quaternion::Angle(turned, goal);
    if (angle <= MIN_ROTATION_TO_TARGET) {
        agentTurning_ = false;
        // The weapon comes up only when the body faces the target.
        if (!isAiming_) DrawWeaponAndStartAiming();
    }
}

bool HumanNPC::AgentReachedDestinationOrGaveUpTrying() const {
    const Engine::NavigationAgent* agent = agent_.Get();
    // The remaining distance means nothing while the path is still being computed, so a pending
    // path counts as not arrived.
    if (!agent || agent->PathPending() || agent->RemainingDistance() > agent->StoppingDistance()) return false;
    // Being close is not enough: the path must be gone or the agent nearly at rest. The squared
    // limit 0.01 is a speed of 0.1.
    return !agent->HasPath() || agent->Velocity().SqrMagnitude() < 0.01f;
}

void HumanNPC::OnAnimatorMove() {
    Engine::NavigationAgent* agent = agent_.Get();
    if (!agent || !IsAlive()) return;
    if (agentMoving_) {
        // This is where the walk reaches the node, as the agent does not write its position
        // itself.
        Node().SetPosition(agent->NextPosition());
        return;
    }
    // From here on only a falling human is moved, at constant speed and without the agent's path.
    if (npcState_ != NPCState::FallingDown) return;
    Engine::Vector3 p = Node().Position();
    p.y -= FALLING_SPEED * Engine::Time::DeltaTime();
    Node().SetPosition(p);
    // The agent's simulated position is carried along, so that it does not stay behind at the
    // place where the fall began.
    agent->SetNextPosition(p);
    if (IsGrounded(LANDING_GROUND_DISTANCE)) AgentLanded();
}

// Returns false and changes nothing without an agent or while movement is not allowed. On success
// the walk is carried by OnAgentUpdate and OnAnimatorMove, and ends in AgentReachedDestination.
bool HumanNPC::MoveToWaypoint(Waypoint& waypoint) {
    Engine::NavigationAgent* agent = agent_.Get();
    if (!agent || !MovementAllowed()) return false;
    // Read once before npcState_ changes, so that state and speed follow from the same answer.
    const bool alarmed = Alarmed();
    npcState_ = alarmed ? NPCState::MovingToLocation : NPCState::Walking;
    agent->SetSpeed(alarmed ? ANIMATOR_SPEED_RUNNING : ANIMATOR_SPEED_WALKING);
    SetCurrentWaypoint(&waypoint);
    agent->SetDestination(waypoint.Node().Position());
    agentMoving_ = true;
    SetMainColliderHeight(STANDING_HEIGHT, true);
    // Cancels a turn towards the target; arrival starts a new one if there still is a target.
    agentTurning_ = false;
    return true;
}

bool HumanNPC::MoveToPosition(Engine::Vector3 position) {
    Engine::NavigationAgent* agent = agent_.Get();
    if (!agent || !MovementAllowed()) return false;
    const bool alarmed = Alarmed();
    npcState_ = alarmed ? NPCState::MovingToLocation : NPCState::Walking;
    agent->SetSpeed(alarmed ? ANIMATOR_SPEED_RUNNING : ANIMATOR_SPEED_WALKING);
    // No waypoint is held on this walk, so on arrival the stance does not come from one.
    SetCurrentWaypoint(nullptr);
    agent->SetDestination(position);
    agentMoving_ = true;
    SetMainColliderHeight(STANDING_HEIGHT, true);
    agentTurning_ = false;
    return true;
}

void HumanNPC::StopMovement(bool softStop) {
    if (!agentMoving_) return;
    Engine::NavigationAgent* agent = agent_.Get();
    // A soft stop only moves the destination a quarter unit ahead: agentMoving_ stays set and the
    // usual arrival follows. A hard stop ends the walk in this call, resets the animator values
    // and does not run AgentReachedDestination.
    if (softStop) {
        if (agent) agent->SetDestination(Node().Position() + Node().Forward() * SOFT_STOP_DISTANCE);
    } else {
        if (Engine::Animator* animator = animator_.Get()) {
            animator->SetBool(moveParameter_, false);
            animator->SetFloat(locomotionParameter_, 0);
        }
        if (agent) {
            agent->ResetPath();
            agent->SetVelocity({});
        }
        agentSpeed_ = ANIMATOR_SPEED_STOPPED;
        agentMoving_ = false;
    }
    // Applies to both kinds of stop; after a soft one, the arrival must not take the stance of a
    // waypoint that was never reached.
    if (CurrentWaypoint()) SetCurrentWaypoint(nullptr);
}

void HumanNPC::AgentReachedDestination() {
    const Engine::NavigationAgent* agent = agent_.Get();
    const bool arrived = agent && agent->RemainingDistance() <= agent->StoppingDistance();
    // A human that ended up short of its goal gives up the waypoint before the stance is chosen.
    if (!arrived && CurrentWaypoint()) SetCurrentWaypoint(nullptr);
    // The waypoint's own stance comes first, then one that suits the target, then the default
    // without a target.
    if (Waypoint* waypoint = CurrentWaypoint())
        SetCharacterHideoutAnimation(waypoint->AllowedStance, Target() != nullptr);
    else if (Target())
        SetCharacterHideoutAnimation(CheckPossibleStances(), true);
    else
        SetCharacterHideoutAnimation(static_cast<Stance>(7), false);
    // The turn begins on a later update, because OnAgentUpdate returns after its walking branch.
    if (Target()) agentTurning_ = true;
    if (OnAgentReachedDestination.Count() > 0) OnAgentReachedDestination.Invoke(arrived);
}

void HumanNPC::OnContactBegin(const Engine::Contact& contact) {
    // Bumping into something that is not static ends the walk softly. Static contacts are ignored,
    // since touching the ground must not stop a walker.
    if (agentMoving_ && contact.collider && !contact.Object().IsStatic()) StopMovement(true);
}

void HumanNPC::MakeGroundCheck() {
    if (!IsGrounded(WALKING_GROUND_DISTANCE)) AgentIsFallingDown();
}

void HumanNPC::AgentIsFallingDown() {
    SetCharacterAnimation(CharacterAnimatorState::Falling, false);
    StopMovement(false);
    // Saved before FallingDown overwrites it, because OnLanded decides from it: a human that was
    // MovingToLocation tries to escape again after landing.
    previousNpcState_ = npcState_;
    npcState_ = NPCState::FallingDown;
}

void HumanNPC::ResetAlarmed(NPCState resetState) {
    // A human in the air keeps falling: the reset becomes the intent it lands with.
    if (npcState_ == NPCState::FallingDown || npcState_ == NPCState::Landed) {
        previousNpcState_ = resetState;
        return;
    }
    NPC::ResetAlarmed(resetState);
}

bool HumanNPC::PlaceAgent(Engine::Vector3 position) {
    Engine::NavigationAgent* agent = agent_.Get();
    return agent && agent->Warp(position);
}

void HumanNPC::AgentLanded() {
    npcState_ = NPCState::Landed;
    // Where the agent cannot be placed the human could not walk on, so the landing is fatal.
    if (!PlaceAgent(Node().Position())) {
        // Killed through its health, so that it dies once, pays once and stops being a target.
        KorVane::Combat::Health::Health* health = Health.Get();
        if (health && health->IsAlive()) health->ApplyDamage(health->CurrentHealth(), nullptr);
        return;
    }
    // When this state ends, CompletedLandingAnimation calls OnLanded, so the choice of what to do
    // next waits until the animation has played.
    SetCharacterAnimation(CharacterAnimatorState::Landed, false);
    Engine::NavigationHit hit;
    if (!Engine::World::Current().System<Engine::NavigationWorld>().SamplePosition(Node().Position(), hit,
                                                                                   NAVMESH_LANDING_DISTANCE)) {
        Engine::Log::Info("'" + Owner().Name() + "' landed on ground but not on the navigation mesh");
        return;
    }
    // Node and agent are both moved to the sampled mesh point, so that they agree when the next
    // walk starts.
    Node().SetPosition(hit.position);
    PlaceAgent(hit.position);
}

void HumanNPC::OnLanded() {
    const int previous = static_cast<int>(previousNpcState_);
    // The comparisons depend on the numeric order of NPCState: MovingToLocation and above lead to
    // escape, AttackingEnemy up to just below it to attack, and anything lower to a crouch. A new
    // state has to be given a value that fits this order.
    if (previous >= static_cast<int>(NPCState::MovingToLocation)) {
        if (MovementAllowed())
            HandleEscapeBehaviour();
        else
            SetCharacterHideoutAnimation(Stance::Crouch, false);
    } else if (previous >= static_cast<int>(NPCState::AttackingEnemy)) {
        HandleAttackBehaviour();
    } else {
        SetCharacterHideoutAnimation(Stance::Crouch, false);
    }
}

void HumanNPC::Die() {
    NPC::Die();
    if (KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get()) {
        // Dropped before the reference is cleared, after which nothing here could reach the
        // weapon.
        weapon->DropWeapon();
        Weapon.Reset();
    }
    // Frees the waypoint for others, which a dead human would otherwise keep reserved.
    if (GameplayManager* director = GameplayManager::Instance()) director->UnreserveWaypoint(*this);
    // Nothing the living human had planned (cover, attack, freezing) may run on the body.
    CancelAllScheduled();
}

void HumanNPC::EnableDamageModel() {
    // The capsule would collide with the ragdoll inside it, and the rig and animator would go on
    // posing bones that physics is about to move, so all three are switched off first.
    if (Engine::CapsuleCollider* body = MainCollider.Get()) body->SetEnabled(false);
    if (Engine::RigBuilder* rig = rigBuilder_.Get()) rig->SetEnabled(false);
    if (Engine::Animator* animator = animator_.Get()) animator->SetEnabled(false);
    if (Engine::NavigationAgent* agent = agent_.Get()) {
        // Stop is limited to an agent on the mesh; a human killed by a failed landing may be off
        // it.
        if (agent->IsOnNavMesh()) agent->Stop();
        agent->SetEnabled(false);
    }
    agentMoving_ = false;
    // With the reference empty, OnAgentUpdate, OnAnimatorMove and both move methods return early
    // from now on.
    agent_.Reset();
    if (auto* ragdoll = Owner().GetComponent<Engine::Ragdoll>()) ragdoll->Simulate();
    for (const auto& r : ragdollRigidbodies_)
        if (Engine::RigidBody* body = r.Get()) body->SetKinematic(false);
    for (const auto& c : ragdollColliders_)
        if (Engine::Collider* collider = c.Get()) collider->SetEnabled(true);
    const KorVane::Combat::Health::Health* health = Health.Get();
    // The cast gives null for any other kind of attacker, so just a projectile with explosion
    // force pushes the body here. Explosions are handled in ExplosionDamageReceived.
    const auto* projectile =
        health ? dynamic_cast<const KorVane::Combat::Projectiles::Projectile*>(health->LastAttackFrom()) : nullptr;
    if (!projectile || projectile->ExplosionForce <= 0) return;
    const float force = projectile->ExplosionForce;
    for (const auto& r : ragdollRigidbodies_) {
        Engine::RigidBody* body = r.Get();
        if (!body) continue;
        const Engine::Vector3 d = body->Position() - projectile->HitPoint();
        const float length = d.Magnitude();
        // A body at the hit point has no direction to be pushed in, and dividing by its length
        // would give invalid numbers.
        if (length < 0.00001f) continue;
        // Each body is pushed away from the hit point with 65 to 100 percent of the force,
        // whatever its distance: a force of 100 gives an impulse between 65 and 100.
        body->AddForce(d / length * Engine::Random::Range(0.65f * force, force), Engine::ForceMode::Impulse);
    }
}

void HumanNPC::ExplosionDamageReceived(Engine::Vector3 worldPos, float) {
    // While the human lives its ragdoll bodies are kinematic and forces would not move them.
    if (IsAlive()) return;
    const KorVane::Combat::Health::Health* health = Health.Get();
    const auto* explosion =
        health ? dynamic_cast<const KorVane::Combat::Weapons::Explosion*>(health->LastAttackFrom()) : nullptr;
    if (!explosion) return;
    // Drawn anew for each body and halved: an ExplosionForce of 200 gives between 65 and 100.
    const float force = explosion->ExplosionForce;
    for (const auto& r : ragdollRigidbodies_)
        if (Engine::RigidBody* body = r.Get())
            body->AddExplosionForce(0.5f * Engine::Random::Range(0.65f * force, force), worldPos,
                                    explosion->DamageRadius, 0.2f, Engine::ForceMode::Impulse);
}

void HumanNPC::DisableDamageModel() {
    // Reverses only the collider and ragdoll part of EnableDamageModel. Rig, animator and agent
    // are not restored, so this does not bring a dead human back.
    if (Engine::CapsuleCollider* body = MainCollider.Get()) body->SetEnabled(true);
    for (const auto& r : ragdollRigidbodies_)
        if (Engine::RigidBody* body = r.Get()) body->SetKinematic(true);
    for (const auto& c : ragdollColliders_)
        if (Engine::Collider* collider = c.Get()) collider->SetEnabled(false);
}

void HumanNPC::DeactivatePhysicsSimulation() {
    NPC::DeactivatePhysicsSimulation();
    if (IsAlive()) {
        // A walking human is not frozen in mid-step; the call repeats itself after 1 to 1.5
        // seconds until the walk is over.
        if (agentMoving_) {
            Schedule("DeactivatePhysicsSimulation", Engine::Random::Range(1.0f, 1.5f));
            return;
        }
        if (Engine::CapsuleCollider* body = MainCollider.Get()) body->SetEnabled(false);
        if (Engine::RigBuilder* rig = rigBuilder_.Get()) rig->SetEnabled(false);
        if (Engine::Animator* animator = animator_.Get()) animator->SetEnabled(false);
        // The agent is disabled but agent_ keeps pointing to it, unlike on death.
        if (Engine::NavigationAgent* agent = agent_.Get()) {
            if (agent->IsOnNavMesh()) agent->Stop();
            agent->SetEnabled(false);
        }
        agentTurning_ = false;
        SetEnabled(false);
        return;
    }
    for (const auto& r : ragdollRigidbodies_) {
        const Engine::RigidBody* body = r.Get();
        // One body still in motion postpones the whole freeze. The squared limit 0.1 is a speed of
        // about 0.32, and sleeping bodies count as at rest.
        if (body && !body->IsSleeping() &&
            (body->Velocity().SqrMagnitude() >= 0.1f || body->AngularVelocity().SqrMagnitude() >= 0.1f)) {
            Schedule("DeactivatePhysicsSimulation", Engine::Random::Range(1.0f, 1.5f));
            return;
        }
    }
    // Reached only when the whole ragdoll is at rest; kinematic bodies then hold the pose.
    for (const auto& r : ragdollRigidbodies_)
        if (Engine::RigidBody* body = r.Get()) body->SetKinematic(true);
}

Engine::Bounds HumanNPC::GetBounds() const {
    if (const Engine::CapsuleCollider* body = MainCollider.Get()) return body->WorldBounds();
    if (const Engine::NavigationAgent* agent = agent_.Get()) {
        const float r = agent->Radius();
        const float h = agent->Height();
        // Takes the centre and the full size, hence the doubling: radius 0.3 and height 1.8 give a
        // box 0.6 by 1.8 by 0.6 standing on the node position.
        return Engine::Bounds{Node().Position() + Engine::Vector3{0, h * 0.5f, 0},
                              Engine::Vector3{r, h * 0.5f, r} * 2.0f};
    }
    // With neither capsule nor agent, the box has no size and sits at the node.
    return Engine::Bounds{Node().Position(), {}};
}

}  // namespace Brakmor

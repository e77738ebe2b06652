// The human's stances, aiming and decisions (those of civilians; the soldier kinds change some).
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Projectiles/Projectile.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/HumanNPC.h"
#include "game/Gameplay/Player/Player.h"

namespace Brakmor {

namespace {
constexpr float UNARMED_ALARM_RADIUS = 5.5f;
constexpr float PROBABILITY_OF_ATTACK_WHEN_HIT = 0.5f;

// Stance values are bit flags: several can be allowed at once, and one shared bit is enough.
// Stance::Prone tested against a Prone and Crouch mask passes, while a mask without its bit fails.
bool Allows(Stance allowed, Stance stance) {
    return (static_cast<unsigned>(allowed) & static_cast<unsigned>(stance)) != 0;
}

// Without a GameplayManager the mask has all 32 bits set, so the stance probes then test against
// every layer instead of none.
std::uint32_t OcclusionLayers() {
    const GameplayManager* director = GameplayManager::Instance();
    return director ? director->OcclusionLayers : 0xffffffffu;
}
}  // namespace

void HumanNPC::SetLayerWeight(Engine::RigLayer* layer, float weight) {
    if (layer) layer->SetWeight(weight);
}

// Zeroing the local pose after the parent change makes the weapon sit exactly on the holder,
// whatever pose it had before. With no weapon or no holder it stays where it is.
void HumanNPC::MoveWeaponUnder(Engine::SceneObject* holder) {
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    if (!weapon || !holder) return;
    weapon->Node().SetParent(&holder->Node(), false);
    weapon->Node().SetLocalPosition(Engine::Vector3::Zero());
    weapon->Node().SetLocalRotation(Engine::Quaternion::Identity());
}

void HumanNPC::LookAtTarget() { SetLayerWeight(rigLayerHead_.Get(), 1); }

void HumanNPC::StopLookingAtTarget() { SetLayerWeight(rigLayerHead_.Get(), 0); }

// The head turns to the target even when the rest is skipped, because the body is already aiming
// or has no weapon. isAiming_ starts out true, so the weapon part does nothing until
// StopAimingAndHolsterWeapon has run once.
void HumanNPC::DrawWeaponAndStartAiming() {
    LookAtTarget();
    if (isAiming_) return;
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    // Unarmed hands have no grip to reach for.
    if (!weapon) return;
    SetLayerWeight(rigLayerWeaponAim_.Get(), 1);
    SetLayerWeight(rigLayerHands_.Get(), 1);
    if (Engine::Animator* animator = animator_.Get()) animator->SetBool(aimingParameter_, true);
    isAiming_ = true;
    MoveWeaponUnder(WeaponHolderAiming.Get());
    const auto* handgun = dynamic_cast<const KorVane::Combat::Weapons::Handgun*>(weapon);
    if (!handgun) return;
    // The rig's own grip and elbow targets take the local poses stored on this handgun, so the
    // hands fit its shape. A missing object on either side leaves that target as it was.
    const auto copy = [](Engine::SceneObject* to, const Engine::SceneObject* from) {
        if (!to || !from) return;
        to->Node().SetLocalPosition(from->Node().LocalPosition());
        to->Node().SetLocalRotation(from->Node().LocalRotation());
    };
    copy(RightHandGrip.Get(), handgun->RightHandGrip.Get());
    copy(RightElbowHint.Get(), handgun->RightElbowHint.Get());
    copy(LeftHandGrip.Get(), handgun->LeftHandGrip.Get());
    copy(LeftElbowHint.Get(), handgun->LeftElbowHint.Get());
}

void HumanNPC::StopAimingAndHolsterWeapon(bool forceHolsterWeapon) {
    // Cleared ahead of the early return, so a running burst ends even if the weapon was already
    // down. The head layer is left alone; StopLookingAtTarget handles that separately.
    isShooting_ = 0;
    // Forcing repeats the whole lowering when isAiming_ is already false, which puts the weapon
    // back under the hand holder.
    if (!isAiming_ && !forceHolsterWeapon) return;
    SetLayerWeight(rigLayerWeaponAim_.Get(), 0);
    SetLayerWeight(rigLayerHands_.Get(), 0);
    if (Engine::Animator* animator = animator_.Get()) animator->SetBool(aimingParameter_, false);
    isAiming_ = false;
    MoveWeaponUnder(WeaponHolderHand.Get());
}

void HumanNPC::CollectWeapon(KorVane::Combat::Weapons::Handgun& handgun) {
    if (KorVane::Combat::Weapons::Weapon* held = Weapon.Get()) {
        held->DropWeapon();
        UnbindWeapon();
        // The stored ids belong to the events of the weapon collected here earlier. Any other held
        // weapon, such as one assigned directly, has no subscriptions from this method to remove.
        if (held == collectedWeapon_.Get()) {
            held->OnAfterShootingWait.Unsubscribe(collectedReadyId_);
            held->OnMagEmpty.Unsubscribe(collectedMagEmptyId_);
            collectedWeapon_.Reset();
        }
    }
    Weapon = &handgun;
    if (Engine::SceneObject* hand = WeaponHolderHand.Get()) handgun.CollectWeapon(hand->Node());
    collectedWeapon_ = &handgun;
    // The handlers capture this, so both ids are kept in order to unsubscribe when the weapon is
    // swapped.
    collectedReadyId_ = handgun.OnAfterShootingWait.Subscribe([this] { WeaponReadyForShooting(); });
    collectedMagEmptyId_ = handgun.OnMagEmpty.Subscribe([this] { WeaponNeedsReload(); });
    StopAimingAndHolsterWeapon(false);
}

void HumanNPC::AimTargetInTraverseLimitsChanged(bool inside) {
    if (!Weapon) return;
    if (inside && Alarmed())
        DrawWeaponAndStartAiming();
    else
        StopAimingAndHolsterWeapon(false);
}

// For a lying body, height is the thickness: with 0.4 the capsule stays 1.8 long but turns onto
// the Z axis, its centre 0.2 above the feet. Crouching gives an upright 1.2 capsule centred at
// 0.6. The agent receives the real height in both cases, and a wider radius when lying.
void HumanNPC::SetMainColliderHeight(float height, bool standing) {
    if (Engine::CapsuleCollider* capsule = MainCollider.Get()) {
        capsule->SetHeight(standing ? height : STANDING_HEIGHT);
        capsule->SetCentre({0, height * 0.5f, 0});
        capsule->SetAxis(standing ? Engine::CapsuleAxis::Y : Engine::CapsuleAxis::Z);
    }
    if (Engine::NavigationAgent* agent = agent_.Get()) {
        agent->SetRadius(standing ? STANDING_AGENT_RADIUS : LYING_AGENT_RADIUS);
        agent->SetHeight(height);
    }
}

void HumanNPC::SetCharacterAnimation(CharacterAnimatorState anim, bool shallAim) {
    if (Engine::Animator* animator = animator_.Get())
        animator->SetInteger(animationStateParameter_, static_cast<int>(anim));
    // Aiming is settled before the check for an unchanged stance, so asking for the current stance
    // again can still raise or lower the weapon. Only a real change resizes the collider and
    // agent.
    if (aimTargetInTraverseLimits_ && shallAim)
        DrawWeaponAndStartAiming();
    else
        StopAimingAndHolsterWeapon(false);
    if (anim == stance_) return;
    const bool prone = anim == CharacterAnimatorState::Prone;
    SetMainColliderHeight(prone                                    ? PRONE_HEIGHT
                          : anim == CharacterAnimatorState::Crouch ? CROUCHING_HEIGHT
                                                                   : STANDING_HEIGHT,
                          !prone);
    stance_ = anim;
}

// Picks one stance out of the allowed set and holds it until the delayed reset. An NPC that is not
// alarmed just stands with its weapon down, and neither its state nor the schedule is touched.
void HumanNPC::SetCharacterHideoutAnimation(Stance allowedStance, bool shallAim) {
    if (!Alarmed()) {
        SetCharacterAnimation(CharacterAnimatorState::Stand, false);
        return;
    }
    bool keep = false;
    // Someone standing still keeps a stance that is still allowed, which avoids needless changes
    // of pose. A moving NPC, or one in a stance other than these three, chooses anew.
    if (!agentMoving_) {
        switch (stance_) {
            case CharacterAnimatorState::Prone: keep = Allows(allowedStance, Stance::Prone); break;
            case CharacterAnimatorState::Crouch: keep = Allows(allowedStance, Stance::Crouch); break;
            case CharacterAnimatorState::Stand: keep = Allows(allowedStance, Stance::Stand); break;
            default: break;
        }
    }
    CharacterAnimatorState chosen = stance_;
    if (!keep) {
        // Crouching is preferred and standing is the fallback, also for an empty set such as
        // Stance::None. Lying down replaces either one only for an armed NPC and on a lucky draw.
        chosen = Allows(allowedStance, Stance::Crouch) ? CharacterAnimatorState::Crouch : CharacterAnimatorState::Stand;
        if (Allows(allowedStance, Stance::Prone) && Weapon && Engine::Random::Range(0, 2) == 0)
            chosen = CharacterAnimatorState::Prone;
    }
    SetCharacterAnimation(chosen, shallAim);
    npcState_ = NPCState::TakingCover;
    Schedule("ResetAlarmed", Engine::Random::Range(2.0f, 4.0f));
}

// Without a target there is nothing to probe, so the result is Stance::None, which
// SetCharacterHideoutAnimation turns into standing unless it is already in an allowed stance.
Stance HumanNPC::CheckPossibleStances() {
    IAttackable* target = Target();
    if (!target) return Stance::None;
    return CheckPossibleStances(target->AttackableObject(), Node().Position(), target->GetAttackPosition());
}

Stance HumanNPC::CheckPossibleStances(const Engine::SceneObject& target, Engine::Vector3 worldPosition,
                                      Engine::Vector3 targetPosition) {
    const std::uint32_t mask = OcclusionLayers();
    unsigned result = 0;
    Engine::SceneObject* blocker = nullptr;
    // The probe start climbs with each step from the given feet position: 0.2666, then 0.7999,
    // then 1.1999. Each height with a clear line to the target adds its own bit, so a low wall may
    // leave only Stand set.
    Engine::Vector3 from = worldPosition + Engine::Vector3{0, PRONE_PROBE_HEIGHT, 0};
    if (IsInLineOfSight(target, from, targetPosition, mask, blocker)) result |= static_cast<unsigned>(Stance::Prone);
    from.y += CROUCH_PROBE_STEP;
    if (IsInLineOfSight(target, from, targetPosition, mask, blocker)) result |= static_cast<unsigned>(Stance::Crouch);
    from.y += STAND_PROBE_STEP;
    if (IsInLineOfSight(target, from, targetPosition, mask, blocker)) result |= static_cast<unsigned>(Stance::Stand);
    return static_cast<Stance>(result);
}

bool HumanNPC::ShootAtTarget() {
    // Raises the weapon first if the target is within the traverse limits. The shot request goes
    // to the base class either way, and its result is returned.
    if (aimTargetInTraverseLimits_ && !isAiming_) DrawWeaponAndStartAiming();
    return NPC::ShootAtTarget(TargetPosition());
}

void HumanNPC::AttackPlayer() {
    NPC::AttackPlayer();
    // The aim object is moved after the base call and before the limits are queried, so that both
    // use the current target position. Outside the limits the body has to turn.
    if (Engine::SceneObject* aim = AimTarget.Get()) aim->Node().SetPosition(TargetPosition());
    if (!IsAimTargetInTraverseLimits()) agentTurning_ = true;
}

// Armed NPCs continue a burst, start one by chance, or consider turning and retargeting. A new
// burst needs a raised weapon, a target within the limits and no burst still running.
void HumanNPC::AIUpdate() {
    if (!Alarmed()) return;
    if (Weapon) {
        if (isShooting_ > 0) TryShootingAtTargetIfPossible();
        if (aimTargetInTraverseLimits_ && isAiming_ && isShooting_ <= 0 &&
            Engine::Random::Value() < ShootingProbability) {
            isShooting_ = ShootingDuration;
            TryShootingAtTargetIfPossible();
        } else {
            RotateTowardsTargetOrFindBetterTarget();
        }
        return;
    }
    // An unarmed NPC on the run spreads the alarm through its cell at each update, passing on its
    // own AlarmPos and a radius of 5.5.
    if (npcState_ == NPCState::MovingToLocation)
        if (LevelGeneration::Cell* cell = GetCell()) cell->AlarmNPCs(Node().Position(), AlarmPos, UNARMED_ALARM_RADIUS);
}

void HumanNPC::RotateTowardsTargetOrFindBetterTarget() {
    // One draw serves both choices. With even draws from 0 to 1, about 4% reach the turning
    // branch, where a second draw lets a third through, another 4% look for a target again, and
    // the remaining 92% do nothing.
    const float v = Engine::Random::Value();
    if (v < 0.04f) {
        if (Target() && Engine::Random::Value() < 0.333f) agentTurning_ = true;
    } else if (v < 0.08f) {
        HandleAttackBehaviour();
    }
}

void HumanNPC::GameplayUpdate() {
    // Tests for exactly Alarmed, so this stops once moving or taking cover has changed the state.
    if (npcState_ == NPCState::Alarmed && Weapon) HandleAttackBehaviour();
}

// Writes shallAim on every path, so the caller's initial value does not matter. A waypoint's
// stance is taken as given, without probing; 7 sets all three stance bits.
Stance HumanNPC::HideoutStanceForCurrentSituation(bool& shallAim) {
    if (Waypoint* waypoint = CurrentWaypoint()) {
        shallAim = Target() != nullptr;
        return waypoint->AllowedStance;
    }
    if (Target()) {
        shallAim = true;
        return CheckPossibleStances();
    }
    shallAim = false;
    return static_cast<Stance>(7);
}

// Takes the requested stance without consulting probes or waypoint. If the target lies outside the
// limits the weapon stays down, so a random draw may start a turn towards it.
void HumanNPC::TakeCover(CharacterAnimatorState stance) {
    SetCharacterAnimation(stance, true);
    npcState_ = NPCState::TakingCover;
    Schedule("ResetAlarmed", Engine::Random::Range(6.0f, 10.0f));
    if (Target() && !aimTargetInTraverseLimits_ && Engine::Random::Range(0, 2) == 0) agentTurning_ = true;
}

void HumanNPC::OnAlarmed(NPCState previousState) {
    NPC::OnAlarmed(previousState);
    if (!Weapon) {
        if (MovementAllowed())
            HandleEscapeBehaviour();
        else
            SetCharacterHideoutAnimation(static_cast<Stance>(6), false);
        return;
    }
    // An NPC that may not move first gets a stance suited to its spot. The draw below can replace
    // it with a TakeCover stance; the escape and attack results do nothing without movement,
    // leaving this stance in place.
    if (!MovementAllowed()) {
        bool aim = false;
        const Stance allowed = HideoutStanceForCurrentSituation(aim);
        SetCharacterHideoutAnimation(allowed, aim);
    }
    switch (Engine::Random::Range(0, 5)) {
        case 0: TakeCover(CharacterAnimatorState::Stand); break;
        case 1: TakeCover(CharacterAnimatorState::Crouch); break;
        case 2: TakeCover(CharacterAnimatorState::Prone); break;
        case 3:
            if (MovementAllowed()) HandleEscapeBehaviour();
            break;
        default:
            if (MovementAllowed()) HandleAttackBehaviour();
            break;
    }
}

void HumanNPC::HandleAttackBehaviour() {
    FindBestTarget();
    IAttackable* target = Target();
    // The target is read after FindBestTarget, which may have changed it. Against the player this
    // method neither approaches nor takes cover; other targets are approached, with cover as the
    // fallback.
    if (!target || dynamic_cast<Player*>(target)) return;
    if (!MoveToTarget()) SetCharacterHideoutAnimation(CheckPossibleStances(), true);
}

void HumanNPC::HandleEscapeBehaviour() {
    Waypoint* escape = GetNearestEscape(true);
    // Reached when no escape waypoint exists or the move to it is refused.
    if (!(escape && MoveToWaypoint(*escape))) SetCharacterHideoutAnimation(Stance::Crouch, false);
}

void HumanNPC::StartWalkingAround() {
    LevelGeneration::Cell* cell = GetCell();
    // Having no cell or no free hideout waypoint simply means no walk is started.
    if (Waypoint* w = cell ? cell->GetRandomFreeWaypointOfType(WaypointType::Hideout) : nullptr) MoveToWaypoint(*w);
}

// The damage amount is ignored; only hits whose last attack came from a projectile cause a
// reaction. AlarmPos is moved to the weapon that fired before the reaction is chosen. Unarmed NPCs
// always flee, armed ones attack on about half the hits.
void HumanNPC::DamageReceived(float) {
    if (!IsAlive()) return;
    const KorVane::Combat::Health::Health* health = Health.Get();
    const auto* projectile =
        health ? dynamic_cast<const KorVane::Combat::Projectiles::Projectile*>(health->LastAttackFrom()) : nullptr;
    if (!projectile) return;
    // The weapon may be gone (the player's are rebuilt after a revive): the alarm point stays.
    if (const auto* weapon = dynamic_cast<const Engine::Component*>(projectile->Weapon.Get()))
        AlarmPos = weapon->Node().Position();
    if (Weapon && Engine::Random::Value() < PROBABILITY_OF_ATTACK_WHEN_HIT)
        HandleAttackBehaviour();
    else
        HandleEscapeBehaviour();
}

}  // namespace Brakmor

namespace Brakmor {

void HumanNPC::AimAndSwitchToNearerEnemy(float probability) {
    if (!Alarmed()) return;
    // Done ahead of the random filter, so the aim follows the target on every alarmed call even
    // when no switch is considered.
    if (Engine::SceneObject* aim = AimTarget.Get()) aim->Node().SetPosition(TargetPosition());
    // Compares states by their numeric order, so reordering NPCState would change who may switch
    // targets.
    if (static_cast<int>(npcState_) < static_cast<int>(NPCState::AttackingEnemy) ||
        Engine::Random::Value() > probability)
        return;
    NPC* nearest = GetNearestEnemy();
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    if (!nearest || !Target() || nearest == Target() || !weapon) return;
    const float d = Engine::Vector3::Distance(nearest->Node().Position(), Node().Position());
    // The new enemy must be strictly closer than the current target and within weapon range. With
    // an AttackDistance of 20 and a target at 15, an enemy at 12 is taken over, and one at 9 also
    // starts a burst, being under half the range.
    if (!(d < TargetDistance() && d <= weapon->AttackDistance)) return;
    SetAsTarget(nearest);
    // A path already under way leads to the old target, so movement is requested again after the
    // switch.
    if (npcState_ == NPCState::MovingToLocation) MoveToTarget();
    if (d < 0.5f * weapon->AttackDistance && !weapon->IsMagEmpty()) {
        isShooting_ = ShootingDuration;
        TryShootingAtTargetIfPossible();
    }
}

void HumanNPC::EscapeToCover() {
    Waypoint* cover = GetNearestCover(true);
    // The fallback keeps the weapon down.
    if (!(cover && MoveToWaypoint(*cover))) SetCharacterHideoutAnimation(static_cast<Stance>(6), false);
}

}  // namespace Brakmor

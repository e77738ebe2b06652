/*
 * Moves the player's rig over the fight and turns the helicopter towards it. AlignWithBounds sets
 * the goal for a cell and enables the component; from then on OnUpdate runs each frame. While
 * isAnimating_ is set, tweens own the position of the rig and of the elevation arm, and OnUpdate
 * just spins and looks; otherwise OnUpdate smooths both towards the map bounds. The two modes
 * share elevationPos_ and npcAvgPos_, so each takes over from where the other left them.
 */
#include "game/Gameplay/Player/PlayerHelicopter.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "framework/Helpers/GraphicsUtils.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/LevelGeneration/Cell.h"

namespace Brakmor {

using KorVane::Helpers::GraphicsUtils;

BRAKMOR_REFLECT(PlayerHelicopter) {
    type.Field("Elevation", &PlayerHelicopter::Elevation);
    type.Field("AngularVelocity", &PlayerHelicopter::AngularVelocity);
    type.Field("MovementSmoothness", &PlayerHelicopter::MovementSmoothness);
    type.Field("MinDistanceToCellCenter", &PlayerHelicopter::MinDistanceToCellCenter);
    type.Field("MinHeightAboveGround", &PlayerHelicopter::MinHeightAboveGround);
    type.Field("LookAtRotationSpeed", &PlayerHelicopter::LookAtRotationSpeed);
}

namespace {
// Height is left out, so a tall volume does not push the camera back: (3, 50, 4) gives 5.
float HorizontalLength(Engine::Vector3 v) { return Engine::Vector3{v.x, 0, v.z}.Magnitude(); }
}  // namespace

void PlayerHelicopter::OnCreate() {
    Player::OnCreate();
    RigNode().SetLocalRotation(Engine::Quaternion::Euler(0, Engine::Random::Range(0.0f, 360.0f), 0));
    // Scales the configured value in place: the default 10 ends up between 10 and 12.
    AngularVelocity *= Engine::Random::Range(1.0f, 1.2f);
    // Keeps the placed x and y of the arm; the code below changes z alone.
    if (const Engine::SceneObject* elevation = Elevation.Get()) elevationPos_ = elevation->Node().LocalPosition();
    // No update may run before AlignWithBounds has set a look point and a distance.
    SetEnabled(false);
}

void PlayerHelicopter::OnDestroy() {
    Player::OnDestroy();
    if (Engine::SceneObject* elevation = Elevation.Get()) Engine::Tweens::Kill(&elevation->Node());
    Engine::Tweens::Kill(&Node());
}

void PlayerHelicopter::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    Engine::SceneNode& rig = RigNode();
    // Scaled by the frame time, so the spin rate does not depend on the frame rate: 10 over 0.02 s
    // turns the rig by 0.2 degrees.
    rotationAroundY_.y = AngularVelocity * dt;
    rig.SetLocalRotation(rig.LocalRotation() * Engine::Quaternion::Euler(rotationAroundY_));
    if (isAnimating_) {
        // The follow pauses during the move. The camera keeps looking down at the ground the rig
        // flies over, shifted as the next cell's fight lies from its centre, so it arrives on
        // that fight at the circling slant: held at its old angle it would look past a cell
        // that lies higher, lower or wider, and aimed at the far fight it would skim the horizon.
        const Engine::Vector3 p = rig.Position();
        // With the rig at x 40, its target at x 100 and the fight at x 103, the look point is x
        // 43. On arrival the rig's position equals flightTarget_ and the point becomes npcAvgPos_
        // itself.
        const Engine::Vector3 point{p.x + npcAvgPos_.x - flightTarget_.x, npcAvgPos_.y,
                                    p.z + npcAvgPos_.z - flightTarget_.z};
        TurnTowards(point, FLIGHT_LOOK_AT_ROTATION_SPEED * dt);
        return;
    }
    GameplayManager* director = GameplayManager::Instance();
    if (!director) return;
    const Engine::Bounds& map = director->MapBounds();

    const Engine::Vector3 position = rig.Position();
    // Both ends have y 0, so just x and z are smoothed; the rig's own height is put back below.
    const Engine::Vector3 follow = Engine::Math::SmoothDamp(Engine::Vector3{position.x, 0, position.z},
                                                            Engine::Vector3{map.center.x, 0, map.center.z},
                                                            followTargetVelocity_, MovementSmoothness, dt);
    rig.SetPosition({follow.x, position.y, follow.z});

    // Extents of 6 by 8 give 10 + 2 = 12; extents of 1 by 1 give about 3.4, so the default minimum
    // of 6 holds. The arm lies along negative z.
    const float distance = std::max(MinDistanceToCellCenter, HorizontalLength(map.extents) + SPREAD_MARGIN);
    elevationPos_.z = Engine::Math::SmoothDamp(elevationPos_.z, -distance, elevationVelocity_, MovementSmoothness, dt);
    if (Engine::SceneObject* elevation = Elevation.Get()) elevation->Node().SetLocalPosition(elevationPos_);

    Engine::Vector3 point = map.center;
    if (LevelGeneration::Cell* cell = director->CurrentCell()) {
        // The weighted average is taken anew on one frame in seven; in between the last point is
        // kept and the slow turn hides the steps.
        if (Engine::Time::FrameCount() % LOOK_AT_REFRESH_FRAMES == 0)
            npcAvgPos_ = cell->GetWeightedNPCAvgPos(Node().Position());
        point = npcAvgPos_;
    }
    TurnTowards(point, LookAtRotationSpeed * dt);
}

void PlayerHelicopter::TurnTowards(Engine::Vector3 point, float t) {
    const Engine::Vector3 look = point - Node().Position();
    // A zero vector has no direction to look along, so the rotation stays. The share is capped at
    // 1, as a long frame would otherwise turn past the point.
    if (look.SqrMagnitude() > 0)
        Node().SetRotation(
            Engine::Quaternion::Slerp(Node().Rotation(), Engine::Quaternion::LookRotation(look), std::min(t, 1.0f)));
}

// Works out the whole goal first, then either tweens to it or applies it at once. The look point
// is weighed from where the helicopter will be, the target plus its present offset from the rig,
// not from where it is when the move starts.
void PlayerHelicopter::AlignWithBounds(const Engine::Bounds& cellBounds, bool animate) {
    GameplayManager* director = GameplayManager::Instance();
    const Engine::Bounds map = director ? director->MapBounds() : cellBounds;
    LevelGeneration::Cell* cell = director ? director->CurrentCell() : nullptr;

    // SPREAD_MARGIN is not part of this distance: a spread of 10 arrives at 10, and circling then
    // eases out to 12.
    elevationPos_.z = -std::max(MinDistanceToCellCenter, HorizontalLength(map.extents));
    float height = cellBounds.Min().y + MinHeightAboveGround;
    if (cell) {
        LevelGeneration::CellConfig config = cell->Config();
        // The higher of two limits wins: a cell floor at 3 asks for 3 + 12 = 15, but a config top
        // at 20 lifts the rig to 20.
        height = std::max(config.GetBounds().Max().y, height);
    }
    const float shadow = CalculateTargetShadowDistance(height + elevationPos_.y, HorizontalLength(cellBounds.extents));
    const Engine::Vector3 target{map.center.x, height, map.center.z};
    flightTarget_ = target;
    Engine::SceneNode& rig = RigNode();
    Engine::SceneObject* elevation = Elevation.Get();
    if (animate) {
        isAnimating_ = true;
        // Just this tween reports completion; the other two share its duration and ease, so they
        // end with it.
        Engine::Tweens::Move(rig, target, ANIMATION_DURATION_MOVE_TO_NEXT_CELL)
            ->SetEase(Engine::Ease::InOutQuart)
            .OnComplete([this] { AnimationComplete(); });
        if (elevation)
            Engine::Tweens::MoveLocal(elevation->Node(), elevationPos_, ANIMATION_DURATION_MOVE_TO_NEXT_CELL)
                ->SetEase(Engine::Ease::InOutQuart);
        Engine::Tweens::FloatTo(GraphicsUtils::ShadowDistance, GraphicsUtils::SetShadowDistance, shadow,
                                ANIMATION_DURATION_MOVE_TO_NEXT_CELL)
            ->SetEase(Engine::Ease::InOutQuart)
            .SetTarget(&rig);
    } else {
        rig.SetPosition(target);
        if (elevation) elevation->Node().SetLocalPosition(elevationPos_);
        GraphicsUtils::SetShadowDistance(shadow);
    }
    // Speed left from smoothing over the last cell would otherwise carry into the first circling
    // frames.
    elevationVelocity_ = 0;
    followTargetVelocity_ = {};
    // Without a cell the helicopter looks at the centre of the fight, as while circling.
    npcAvgPos_ = cell ? cell->GetWeightedNPCAvgPos(target + (Node().Position() - rig.Position())) : map.center;
    // Placed at once (the level's first cell): the camera shows the fight from the first frame
    // instead of the template's level view, which the slow look-at turn would take seconds to leave.
    if (!animate) TurnTowards(npcAvgPos_, 1);
    SetEnabled(true);
}

// The look point dates from the start of the move and the NPCs may have moved since, so it is
// weighed again from the real position before the base class handles the end.
void PlayerHelicopter::AnimationComplete() {
    if (GameplayManager* director = GameplayManager::Instance())
        if (LevelGeneration::Cell* cell = director->CurrentCell())
            npcAvgPos_ = cell->GetWeightedNPCAvgPos(Node().Position());
    Player::AnimationComplete();
}

}  // namespace Brakmor

#pragma once
#include "engine/math/Vector2.h"
#include "game/Gameplay/Player/Player.h"

namespace Brakmor {

// The helicopter circling over the current cell: its rig spins at a constant rate, follows the
// centre of the fight, keeps a distance from it that grows with the spread of the fighters,
// flies high enough over the cell, and turns the helicopter (and the camera on it) towards the
// NPCs, leaning to the enemies nearby. Idle until the first cell aligns it.
class PlayerHelicopter : public Player {
    BRAKMOR_REFLECTED(PlayerHelicopter, Player)

public:
    static constexpr int LOOK_AT_REFRESH_FRAMES = 7;
    // Added to the fighters' spread while circling, so the circle clears the outermost ones.
    static constexpr float SPREAD_MARGIN = 2;
    // Turning rate of the look during the move to the next cell.
    static constexpr float FLIGHT_LOOK_AT_ROTATION_SPEED = 2;

    Engine::Ref<Engine::SceneObject> Elevation;
    float AngularVelocity = 10;
    float MovementSmoothness = 0.3f;
    float MinDistanceToCellCenter = 6;
    float MinHeightAboveGround = 12;
    float LookAtRotationSpeed = 0.5f;

    Engine::Vector3 ElevationPosition() const { return elevationPos_; }
    Engine::Vector3 LookAtPoint() const { return npcAvgPos_; }

    void AlignWithBounds(const Engine::Bounds& cellBounds, bool animate) override;
    void AnimationComplete() override;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Turns the helicopter (and the camera on it) by the share `t` towards looking at `point`.
    void TurnTowards(Engine::Vector3 point, float t);

    Engine::Vector3 rotationAroundY_;
    Engine::Vector3 elevationPos_;
    Engine::Vector3 followTargetVelocity_;
    float elevationVelocity_ = 0;
    Engine::Vector3 npcAvgPos_;
    // Where the rig's move to the next cell ends.
    Engine::Vector3 flightTarget_;
};

}  // namespace Brakmor

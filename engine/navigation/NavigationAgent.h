#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Engine {

class NavigationWorld;

// Walks its object over the navigation mesh as one of the crowd, avoiding the other agents.
// With UpdatePosition off the agent only simulates: read NextPosition and apply it yourself
// (setting it moves the simulated position along the mesh). Metres, seconds, degrees.
class NavigationAgent : public Component {
    BRAKMOR_REFLECTED(NavigationAgent, Component)
public:
    static void DeclareFields(TypeBuilder<NavigationAgent>& type);
    bool AllowsMultiple() const override { return false; }

    float Speed() const { return speed_; }
    void SetSpeed(float metresPerSecond);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float metresPerSecondSquared);
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float metres) { stoppingDistance_ = metres < 0 ? 0 : metres; }
    float Radius() const { return radius_; }
    void SetRadius(float metres);
    float Height() const { return height_; }
    void SetHeight(float metres);
    bool UpdatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool on) { updatePosition_ = on; }
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    // Asks for a path to the mesh point nearest `target`; false when the agent is off the
    // mesh or nothing walkable lies near the target. The path is ready after the next
    // crowd update (PathPending until then).
    bool SetDestination(Vector3 target);
    Vector3 Destination() const { return destination_; }
    bool PathPending() const;
    bool HasPath() const;
    // Along the path's corners to its end; after arrival, reset or failure the last value
    // (0 when the path could not be found).
    float RemainingDistance() const;
    // Drops the path; the agent coasts to a halt.
    void ResetPath();
    // Holds the agent where it is, keeping its path, until Resume.
    void Stop();
    void Resume();
    bool IsStopped() const { return stopped_; }

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 NextPosition() const;
    void SetNextPosition(Vector3 position);
    // Places the agent on the mesh point nearest `position` (within 1 m across and its
    // height up or down), dropping its path; false when there is none.
    bool Warp(Vector3 position);
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void Place();
    // Joins the crowd on first need, so a node placed after enabling is where it starts.
    void Settle() const;
    void Detach();
    void AfterCrowdUpdate(float dt);
    void ApplyParameters();

    float speed_ = 3.5f;
    float acceleration_ = 8;
    float angularSpeed_ = 120;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;
    float height_ = 2;
    bool updatePosition_ = true;
    bool updateRotation_ = true;

    NavigationWorld* world_ = nullptr;
    int index_ = -1;
    bool pending_ = false;
    Vector3 destination_;
    float remaining_ = 0;
    bool stopped_ = false;
};

}  // namespace Engine

/*
 * Ties a component to one agent slot in the Detour crowd. The slot is taken lazily: queries call
 * Settle, which runs Place if a join is pending, and index_ stays -1 while there is none. Setters
 * store a value and push it through ApplyParameters, because the crowd works on its own copy.
 * After a crowd step, AfterCrowdUpdate ends finished or failed paths and copies the simulated
 * position and heading to the node.
 */
#include "engine/navigation/NavigationAgent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {

BRAKMOR_REFLECT(NavigationAgent) { NavigationAgent::DeclareFields(type); }

// Lists only the settings; the crowd slot, destination and stopped flag are run-time state and
// stay out.
void NavigationAgent::DeclareFields(TypeBuilder<NavigationAgent>& type) {
    type.Field("Speed", &NavigationAgent::speed_)
        .Field("Acceleration", &NavigationAgent::acceleration_)
        .Field("AngularSpeed", &NavigationAgent::angularSpeed_)
        .Field("StoppingDistance", &NavigationAgent::stoppingDistance_)
        .Field("Radius", &NavigationAgent::radius_)
        .Field("Height", &NavigationAgent::height_)
        .Field("UpdatePosition", &NavigationAgent::updatePosition_)
        .Field("UpdateRotation", &NavigationAgent::updateRotation_);
}

namespace {
// How far from the target a destination may be snapped onto the mesh (half extents).
constexpr float DestinationSnap[3] = {2, 3, 2};
// Below this the agent counts as at the end of its path.
constexpr float ArrivalTolerance = 0.05f;
// Sizes the shared buffer in RemainingDistance; a longer path is measured over its first 256
// corners.
constexpr int MaxCorners = 256;

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

// ---- settings ----

void NavigationAgent::SetSpeed(float v) {
    speed_ = std::max(v, 0.0f);
    ApplyParameters();
}

void NavigationAgent::SetAcceleration(float a) {
    acceleration_ = std::max(a, 0.0f);
    ApplyParameters();
}

void NavigationAgent::SetRadius(float r) {
    // Kept above zero because the crowd's query ranges are multiples of the radius.
    radius_ = std::max(r, 0.01f);
    ApplyParameters();
}

void NavigationAgent::SetHeight(float h) {
    height_ = std::max(h, 0.01f);
    ApplyParameters();
}

// Does nothing before the agent has a slot. Values set earlier are not lost, as Place calls this
// right after joining.
void NavigationAgent::ApplyParameters() {
    if (index_ < 0 || !world_) return;
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    // Stopping is a speed limit of zero, which leaves the path in place for Resume.
    p.maxSpeed = stopped_ ? 0 : speed_;
    // The ranges grow with the agent: a radius of 0.5 looks for neighbours within 6 m and for path
    // shortcuts within 15 m.
    p.collisionQueryRange = radius_ * 12;
    p.pathOptimizationRange = radius_ * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.queryFilterType = 0;
    // The crowd holds a bare pointer to this component, so the agent must leave it before being
    // destroyed.
    p.userData = this;
    world_->Crowd()->updateAgentParameters(index_, &p);
}

// ---- lifecycle ----

void NavigationAgent::OnEnable() {
    world_ = &World::Current().System<NavigationWorld>();
    world_->Register(*this);
}

void NavigationAgent::OnDisable() {
    if (!world_) return;
    world_->Unregister(*this);
    world_ = nullptr;
}

// Const so that plain queries can trigger the join; the cast is confined to this place.
void NavigationAgent::Settle() const {
    if (pending_) const_cast<NavigationAgent*>(this)->Place();
}

void NavigationAgent::Place() {
    // Cleared before anything else because IsOnNavMesh below calls Settle, which would otherwise
    // enter Place again. It also means a failed join is not retried by the next query.
    pending_ = false;
    if (index_ >= 0 || !world_ || !world_->Crowd()) return;
    const Vector3 p = Node().Position();
    const float pos[3] = {p.x, p.y, p.z};
    // Size is enough to join; the full set needs a valid index_ and follows through
    // ApplyParameters.
    dtCrowdAgentParams params{};
    params.radius = radius_;
    params.height = height_;
    index_ = world_->Crowd()->addAgent(pos, &params);
    if (index_ < 0) {
        Log::Warning("NavigationAgent '" + Owner().Name() + "': the crowd is full");
        return;
    }
    ApplyParameters();
    if (updatePosition_ && IsOnNavMesh()) Node().SetPosition(NextPosition());
}

// The index is dropped even when the crowd is gone. Freed slots are reused, so a stale index could
// steer another agent.
void NavigationAgent::Detach() {
    pending_ = false;
    if (index_ >= 0 && world_ && world_->Crowd()) world_->Crowd()->removeAgent(index_);
    index_ = -1;
}

// ---- path ----

bool NavigationAgent::IsOnNavMesh() const {
    Settle();
    if (index_ < 0 || !world_ || !world_->Crowd()) return false;
    const dtCrowdAgent* ag = world_->Crowd()->getAgent(index_);
    // An agent crossing an off-mesh link is in a different state and so counts as not on the mesh.
    return ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavigationAgent::SetDestination(Vector3 target) {
    // Stored before any check, so after a failure Destination returns the raw target; on success
    // it is replaced by the snapped point.
    destination_ = target;
    if (!IsOnNavMesh()) return false;
    Vector3 nearest;
    const unsigned ref =
        world_->FindNearest(target, {DestinationSnap[0], DestinationSnap[1], DestinationSnap[2]}, nearest);
    if (!ref) return false;
    destination_ = nearest;
    const float pos[3] = {nearest.x, nearest.y, nearest.z};
    return world_->Crowd()->requestMoveTarget(index_, ref, pos);
}

bool NavigationAgent::PathPending() const {
    Settle();
    if (index_ < 0 || !world_ || !world_->Crowd()) return false;
    const unsigned char s = world_->Crowd()->getAgent(index_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavigationAgent::HasPath() const {
    Settle();
    if (index_ < 0 || !world_ || !world_->Crowd()) return false;
    return world_->Crowd()->getAgent(index_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Sums the distance to the crowd's next few corners, for example 3 m and then 4 m gives 7. That is
// the answer if the last of them ends the path; otherwise the full corridor is measured. Without a
// valid path, the stored value is returned.
float NavigationAgent::RemainingDistance() const {
    if (!HasPath()) return remaining_;
    const dtCrowdAgent* ag = world_->Crowd()->getAgent(index_);
    if (ag->ncorners == 0) return Vector3::Distance(ToVector(ag->npos), ToVector(ag->targetPos));
    float d = dtVdist(ag->npos, &ag->cornerVerts[0]);
    for (int i = 1; i < ag->ncorners; ++i) d += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    // This flag marks the final corner, so d already covers the whole path.
    if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) return d;
    // The corner window ends before the path does: walk the whole corridor.
    static std::vector<float> corners(MaxCorners * 3);  // main thread only
    int n = 0;
    if (dtStatusFailed(world_->Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                         ag->corridor.getPathCount(), corners.data(), nullptr, nullptr,
                                                         &n, MaxCorners)) ||
        n == 0)
        return d;
    float total = 0;
    // The first corner returned is the agent's own position, so the segments between corners make
    // up the full length.
    for (int i = 1; i < n; ++i)
        total += dtVdist(&corners[static_cast<size_t>(i - 1) * 3], &corners[static_cast<size_t>(i) * 3]);
    return total;
}

void NavigationAgent::ResetPath() {
    Settle();
    if (index_ >= 0 && world_ && world_->Crowd()) world_->Crowd()->resetMoveTarget(index_);
    remaining_ = 0;
}

void NavigationAgent::Stop() {
    stopped_ = true;
    // Zeroed at once; the speed limit alone would let the agent brake over some distance.
    SetVelocity(Vector3::Zero());
    ApplyParameters();
}

void NavigationAgent::Resume() {
    stopped_ = false;
    ApplyParameters();
}

// ---- motion ----

Vector3 NavigationAgent::Velocity() const {
    Settle();
    if (index_ < 0 || !world_ || !world_->Crowd()) return Vector3::Zero();
    return ToVector(world_->Crowd()->getAgent(index_)->vel);
}

void NavigationAgent::SetVelocity(Vector3 v) {
    Settle();
    if (index_ < 0 || !world_ || !world_->Crowd()) return;
    dtCrowdAgent* ag = world_->Crowd()->getEditableAgent(index_);
    const float value[3] = {v.x, v.y, v.z};
    // Sets the actual, the avoidance-adjusted and the desired velocity together, so no old value
    // carries over into the next step.
    dtVcopy(ag->vel, value);
    dtVcopy(ag->nvel, value);
    dtVcopy(ag->dvel, value);
}

Vector3 NavigationAgent::NextPosition() const {
    Settle();
    if (index_ < 0 || !world_ || !world_->Crowd()) return Node().Position();
    return ToVector(world_->Crowd()->getAgent(index_)->npos);
}

void NavigationAgent::SetNextPosition(Vector3 position) {
    if (!IsOnNavMesh()) return;
    dtCrowdAgent* ag = world_->Crowd()->getEditableAgent(index_);
    const float p[3] = {position.x, position.y, position.z};
    // Moves along the mesh surface and then reads back where the corridor ended up, so a target
    // behind a wall leaves the agent at the wall.
    if (ag->corridor.movePosition(p, world_->Query(), &world_->Filter())) dtVcopy(ag->npos, ag->corridor.getPos());
}

bool NavigationAgent::Warp(Vector3 position) {
    if (!world_ || !world_->Crowd()) return false;
    Vector3 nearest;
    // Checked before Detach, so a failed warp leaves the agent and its path as they were.
    if (!world_->FindNearest(position, {1, std::max(height_, 1.0f), 1}, nearest)) return false;
    Detach();
    // Place reads its start from the node, so the node is moved there briefly and put back if the
    // caller controls its position.
    const Vector3 keep = Node().Position();
    Node().SetPosition(nearest);
    Place();
    if (!updatePosition_) Node().SetPosition(keep);
    remaining_ = 0;
    return IsOnNavMesh();
}

// Needs a finished crowd step, since it reads the new position, velocity and target state.
void NavigationAgent::AfterCrowdUpdate(float dt) {
    if (index_ < 0) return;
    dtCrowdAgent* ag = world_->Crowd()->getEditableAgent(index_);
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        remaining_ = 0;  // nowhere to go: counts as given up
        world_->Crowd()->resetMoveTarget(index_);
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float left = RemainingDistance();
        remaining_ = left;
        // The tolerance takes over when the stopping distance is 0, as an exact hit is unlikely.
        // remaining_ was stored just before, so RemainingDistance still reports it once the path
        // is reset.
        if (left <= std::max(stoppingDistance_, ArrivalTolerance)) {
            world_->Crowd()->resetMoveTarget(index_);
            SetVelocity(Vector3::Zero());
        }
    }
    if (updatePosition_) Node().SetPosition(ToVector(ag->npos));
    if (updateRotation_ && dt > 0) {
        // Height is dropped so the agent does not tilt on slopes. The limit is a squared speed,
        // 0.1 m/s, below which the direction is too unsteady to face.
        const Vector3 v{ag->vel[0], 0, ag->vel[2]};
        if (v.SqrMagnitude() > 0.01f) {
            const Quaternion goal = Quaternion::LookRotation(v);
            // Limits the turn per step: 120 degrees per second over 0.02 s allows 2.4 degrees.
            Node().SetRotation(Quaternion::RotateTowards(Node().Rotation(), goal, angularSpeed_ * dt));
        }
    }
}

}  // namespace Engine

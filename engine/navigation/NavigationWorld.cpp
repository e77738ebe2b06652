/*
 * Owns the navigation mesh with the Detour query and crowd built on it, and keeps the registered
 * agents and obstacles in step with them. A bake or a clear first lets go of everything tied to
 * the old mesh, then Rebuild starts the query and crowd, carves the obstacles and places the
 * agents. Each frame, obstacle changes reach the mesh before the crowd moves, and the public
 * queries apply them too, so a path asked for right after an obstacle moved takes it into account.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/TileCacheSupport.h"

namespace Engine {

namespace {
constexpr int MaxAgents = 256;
constexpr int MaxQueryNodes = 4096;
// A route through more polygons than this is cut off at its far end; its last polygon is then not
// the target's, so CalculatePath reports it as partial.
constexpr int MaxPathPolys = 512;
constexpr int MaxCorners = 256;
// How far off the mesh the ends of a path query may lie (metres, half extents).
constexpr float PathSnap[3] = {2, 3, 2};

struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
}  // namespace

struct NavigationParts {
    dtTileCacheAlloc alloc;
    NavigationDetail::StoreCompressor compressor;
    NavigationDetail::MarkWalkable process;
    dtQueryFilter filter;
    // Order matters: the crowd and query refer to the mesh, the mesh to the hooks above.
    std::unique_ptr<BakedNavMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, QueryDeleter> crowd;
};

NavigationWorld::NavigationWorld() : parts_(std::make_unique<NavigationParts>()) {
    parts_->filter.setIncludeFlags(NavigationDetail::WalkableFlag);
    parts_->filter.setExcludeFlags(0);
}

NavigationWorld::~NavigationWorld() {
    // Detaching comes first, while the crowd still exists; clearing world_ then leaves no pointer
    // to this object in agents that outlive it.
    for (NavigationAgent* a : agents_) a->Detach(), a->world_ = nullptr;
    for (NavigationObstacle* o : obstacles_) o->Forget(), o->world_ = nullptr;
    parts_->crowd.reset();
    parts_->query.reset();
    parts_->mesh.reset();
}

// A mesh alone is not enough: when Rebuild cannot start the query or the crowd, the mesh stays but
// both of those are reset.
bool NavigationWorld::HasMesh() const { return parts_->mesh && parts_->crowd; }
dtCrowd* NavigationWorld::Crowd() const { return parts_->crowd.get(); }
dtNavMeshQuery* NavigationWorld::Query() const { return parts_->query.get(); }
const dtQueryFilter& NavigationWorld::Filter() const { return parts_->filter; }
dtTileCache* NavigationWorld::TileCache() const { return parts_->mesh ? parts_->mesh->tileCache.get() : nullptr; }

bool NavigationWorld::Bake(const NavigationBakeSettings& settings, const std::vector<float>& vertices,
                           const std::vector<int>& triangles) {
    auto mesh = NavMeshBaker::Bake(settings, vertices, triangles, parts_->alloc, parts_->compressor, parts_->process);
    // The new mesh is built before anything old is released, so a failed bake leaves the current
    // mesh, agents and obstacles as they were.
    if (!mesh) return false;
    for (NavigationAgent* a : agents_) a->Detach();
    for (NavigationObstacle* o : obstacles_) o->Forget();
    // The crowd and query point into the old mesh, which the assignment below destroys, so they
    // must go first.
    parts_->crowd.reset();
    parts_->query.reset();
    parts_->mesh = std::move(mesh);
    settings_ = settings;
    Rebuild();
    return HasMesh();
}

void NavigationWorld::Rebuild() {
    dtNavMesh* nav = parts_->mesh->navMesh.get();
    parts_->query.reset(dtAllocNavMeshQuery());
    parts_->crowd.reset(dtAllocCrowd());
    // The crowd's largest agent radius is four times the baked one but at least 2: a radius of
    // 0.35 gives 1.4 and so 2, a radius of 0.6 gives 2.4.
    if (!parts_->query || dtStatusFailed(parts_->query->init(nav, MaxQueryNodes)) || !parts_->crowd ||
        !parts_->crowd->init(MaxAgents, std::max(2.0f, settings_.agentRadius * 4), nav)) {
        Log::Error("Navigation: the query or the crowd could not start");
        parts_->crowd.reset();
        parts_->query.reset();
        return;
    }
    *parts_->crowd->getEditableFilter(0) = parts_->filter;
    // Carving is finished before agents are placed, so they land on the mesh with the holes
    // already cut.
    for (NavigationObstacle* o : obstacles_) o->Apply();
    UpdateObstacles();
    for (NavigationAgent* a : agents_) a->Place();
}

void NavigationWorld::Clear() {
    for (NavigationAgent* a : agents_) a->Detach();
    for (NavigationObstacle* o : obstacles_) o->Forget();
    parts_->crowd.reset();
    parts_->query.reset();
    parts_->mesh.reset();
}

void NavigationWorld::UpdateObstacles() {
    dtTileCache* cache = TileCache();
    if (!cache) return;
    for (NavigationObstacle* o : obstacles_) o->Sync();
    // A change touches a few tiles; a handful of passes settles it within the frame.
    for (int i = 0; i < 64; ++i) {
        // One update call rebuilds at most one tile, hence the loop until the cache reports that
        // it is up to date. Work left after 64 passes stays queued for the next call.
        bool upToDate = false;
        if (dtStatusFailed(cache->update(0, parts_->mesh->navMesh.get(), &upToDate)) || upToDate) break;
    }
}

void NavigationWorld::Update() {
    if (!HasMesh()) return;
    UpdateObstacles();
    const float dt = Time::DeltaTime();
    for (NavigationAgent* a : agents_) a->Settle();
    // With no time passing the crowd stands still, yet the agents' follow-up below still runs with
    // a dt of zero.
    if (dt > 0) parts_->crowd->update(dt, nullptr);
    const std::vector<NavigationAgent*> agents = agents_;  // handlers of arrival may disable agents
    for (NavigationAgent* a : agents)
        if (a->world_ == this) a->AfterCrowdUpdate(dt);
}

unsigned NavigationWorld::FindNearest(Vector3 point, Vector3 halfExtents, Vector3& nearest) const {
    if (!parts_->query) return 0;
    const float p[3] = {point.x, point.y, point.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float n[3] = {};
    // Detour reports success even when no polygon lies in the box and leaves the reference at 0,
    // so both are tested; nearest is written only on a hit.
    if (dtStatusFailed(parts_->query->findNearestPoly(p, e, &parts_->filter, &ref, n)) || ref == 0) return 0;
    nearest = {n[0], n[1], n[2]};
    return ref;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, NavigationPath& path) {
    // Every false return below leaves the path as cleared here: Invalid and without corners.
    path.Clear();
    if (!HasMesh()) return false;
    UpdateObstacles();
    const Vector3 snap{PathSnap[0], PathSnap[1], PathSnap[2]};
    Vector3 start, end;
    const dtPolyRef startRef = FindNearest(from, snap, start);
    const dtPolyRef endRef = FindNearest(to, snap, end);
    if (!startRef || !endRef) return false;
    pathPolys_.resize(MaxPathPolys);
    int count = 0;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    const dtStatus status =
        parts_->query->findPath(startRef, endRef, s, e, &parts_->filter, pathPolys_.data(), &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // Besides Detour's partial flag, the last polygon is compared with the target's, which also
    // catches a route cut short by the buffer.
    const bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || pathPolys_[static_cast<size_t>(count - 1)] != endRef;
    if (partial) {
        // Head for the reachable point nearest the target.
        float closest[3];
        if (dtStatusSucceed(
                parts_->query->closestPointOnPoly(pathPolys_[static_cast<size_t>(count - 1)], e, closest, nullptr)))
            dtVcopy(e, closest);
    }
    // Corners are packed as three floats each, so corner 2 sits at indices 6, 7 and 8.
    straight_.resize(MaxCorners * 3);
    int corners = 0;
    if (dtStatusFailed(parts_->query->findStraightPath(s, e, pathPolys_.data(), count, straight_.data(), nullptr,
                                                       nullptr, &corners, MaxCorners)))
        return false;
    for (int i = 0; i < corners; ++i)
        path.corners.push_back({straight_[static_cast<size_t>(i * 3)], straight_[static_cast<size_t>(i * 3 + 1)],
                                straight_[static_cast<size_t>(i * 3 + 2)]});
    path.status = partial ? NavigationPathStatus::Partial : NavigationPathStatus::Complete;
    return true;
}

bool NavigationWorld::SamplePosition(Vector3 point, NavigationHit& hit, float maxDistance) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!HasMesh() || !(maxDistance > 0)) return false;
    UpdateObstacles();
    Vector3 nearest;
    if (!FindNearest(point, {maxDistance, maxDistance, maxDistance}, nearest)) return false;
    const float d = Vector3::Distance(point, nearest);
    // The search covers a box, whose corners lie beyond maxDistance: with a limit of 2, a point
    // offset by 1.5 in both x and z is found but is about 2.12 away, so it is refused.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    return true;
}

void NavigationWorld::Register(NavigationAgent& agent) {
    agents_.push_back(&agent);
    agent.pending_ = true;
}

void NavigationWorld::Unregister(NavigationAgent& agent) {
    agent.Detach();
    std::erase(agents_, &agent);
}

void NavigationWorld::Register(NavigationObstacle& obstacle) {
    obstacles_.push_back(&obstacle);
    // Without a mesh there is nothing to carve yet; Rebuild applies the obstacle once one is
    // baked.
    if (HasMesh()) obstacle.Apply();
}

void NavigationWorld::Unregister(NavigationObstacle& obstacle) {
    obstacle.Remove();
    std::erase(obstacles_, &obstacle);
}

}  // namespace Engine

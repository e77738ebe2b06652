#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationBakeSettings.h"
#include "engine/navigation/NavigationHit.h"
#include "engine/navigation/NavigationPath.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;
class dtNavMesh;
class dtTileCache;
struct dtTileCacheAlloc;

namespace Engine {

class NavigationAgent;
class NavigationObstacle;
struct BakedNavMesh;
struct NavigationParts;

// The navigation scene: the baked mesh, its tile cache (obstacle carving), path queries and
// the crowd that moves the agents once a frame. Get it with
// World::Current().System<NavigationWorld>(); NavigationMesh offers the queries by name.
class NavigationWorld : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    int Order() const override { return -50; }
    void Update() override;

    // Replaces the mesh with one baked from world-space triangles (see NavMeshBaker).
    bool Bake(const NavigationBakeSettings& settings, const std::vector<float>& vertices,
              const std::vector<int>& triangles);
    void Clear();
    bool HasMesh() const;

    // Queries; see NavigationMesh.
    bool CalculatePath(Vector3 from, Vector3 to, NavigationPath& path);
    bool SamplePosition(Vector3 point, NavigationHit& hit, float maxDistance);
    // Applies pending obstacle changes to the mesh now.
    void UpdateObstacles();

    // ---- used by agents and obstacles ----
    void Register(NavigationAgent& agent);
    void Unregister(NavigationAgent& agent);
    void Register(NavigationObstacle& obstacle);
    void Unregister(NavigationObstacle& obstacle);
    dtCrowd* Crowd() const;
    dtNavMeshQuery* Query() const;
    const dtQueryFilter& Filter() const;
    dtTileCache* TileCache() const;
    // Nearest polygon within a box of half extents; 0 when none.
    unsigned FindNearest(Vector3 point, Vector3 halfExtents, Vector3& nearest) const;
    float AgentRadius() const { return settings_.agentRadius; }

private:
    void Rebuild();

    std::unique_ptr<NavigationParts> parts_;
    NavigationBakeSettings settings_;
    std::vector<NavigationAgent*> agents_;
    std::vector<NavigationObstacle*> obstacles_;
    std::vector<unsigned> pathPolys_;
    std::vector<float> straight_;
};

}  // namespace Engine

#pragma once
#include <memory>
#include <vector>

#include "engine/navigation/NavigationBakeSettings.h"

class dtNavMesh;
class dtTileCache;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace Engine {

struct DetourDeleter {
    void operator()(dtNavMesh* p) const;
    void operator()(dtTileCache* p) const;
};

// A baked, tiled navigation mesh with the tile cache that re-carves it around obstacles.
struct BakedNavMesh {
    std::unique_ptr<dtTileCache, DetourDeleter> tileCache;
    std::unique_ptr<dtNavMesh, DetourDeleter> navMesh;
    int tiles = 0;
};

// Voxelises world-space triangles tile by tile into tile-cache layers, then builds the
// navigation mesh from them. The hooks must outlive the result.
class NavMeshBaker {
public:
    // `vertices`: x, y, z per vertex; `triangles`: three vertex indices each, wound so that
    // cross(b - a, c - a) points out of the surface. Null on failure (logged).
    static std::unique_ptr<BakedNavMesh> Bake(const NavigationBakeSettings& settings,
                                              const std::vector<float>& vertices, const std::vector<int>& triangles,
                                              dtTileCacheAlloc& alloc, dtTileCacheCompressor& compressor,
                                              dtTileCacheMeshProcess& process);
};

}  // namespace Engine

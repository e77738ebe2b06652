/*
 * Turns a triangle soup into a tiled Detour navigation mesh. Bake first converts the settings to
 * voxel units and lists each triangle under the tiles it can affect. Each tile with triangles then
 * goes through Recast on its own, from heightfield to eroded compact field to layers, and ends as
 * compressed buffers. Only when all tiles are done are the cache and mesh created, the buffers
 * handed over and the mesh polygons built from them. Until that handover the buffers belong to
 * Bake, so each early exit after them must free them.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "engine/core/Log.h"

namespace Engine {

// Detour creates these objects through its own allocator, so plain delete would not match; the
// dtFree functions run the destructor and return the memory.
void DetourDeleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void DetourDeleter::operator()(dtTileCache* p) const { dtFreeTileCache(p); }

namespace {

constexpr int LayersPerTile = 4;  // expected; tall stacks may use more
constexpr int MaxLayersPerTile = 32;
constexpr int MaxObstacles = 512;

// Lets unique_ptr release Recast objects through Recast's own free functions, so a `continue` in
// the tile loop leaks nothing.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Smallest power of two not below v: 196 gives 256, and 0 or 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down, so it is exact only for powers of two: 256 gives 8.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// A compressed layer in a raw Detour allocation. Copies share the pointer, and nothing frees it on
// destruction.
struct TileData {
    unsigned char* data;
    int size;
};

}  // namespace

std::unique_ptr<BakedNavMesh> NavMeshBaker::Bake(const NavigationBakeSettings& s, const std::vector<float>& vertices,
                                                 const std::vector<int>& triangles, dtTileCacheAlloc& alloc,
                                                 dtTileCacheCompressor& compressor, dtTileCacheMeshProcess& process) {
    // false turns off Recast's own logging and timers.
    rcContext ctx(false);
    const float cs = std::max(s.cellSize, 0.05f), ch = std::max(s.cellHeight, 0.05f);
    // The upper limit of 255 lets a layer's width and height fit the unsigned char fields of the
    // tile header.
    const int ts = std::clamp(s.tileSize, 16, 255);
    const float bmin[3] = {s.centre.x - s.size.x * 0.5f, s.centre.y - s.size.y * 0.5f, s.centre.z - s.size.z * 0.5f};
    const float bmax[3] = {s.centre.x + s.size.x * 0.5f, s.centre.y + s.size.y * 0.5f, s.centre.z + s.size.z * 0.5f};
    // Written as a negated test so that a NaN size is refused as well as zero or negative ones.
    if (!(s.size.x > 0 && s.size.y > 0 && s.size.z > 0)) {
        Log::Warning("Navigation bake: the surface box is empty");
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With the default settings: 1.8 / 0.2 is 9, 0.4 / 0.2 is 2, and
    // 0.35 / 0.25 = 1.4 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.tileSize = ts;
    // Each tile is voxelised with a margin of neighbouring ground, so filtering and erosion at its
    // edge see what lies beyond and adjacent tiles agree. The default radius of 2 cells gives a
    // border of 5 and a grid of 64 + 10 = 74 cells.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = ts + cfg.borderSize * 2;
    cfg.height = ts + cfg.borderSize * 2;
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // Rounds up so a partly filled tile still counts: 100 m at 0.25 m is 400 cells, and (400 + 63)
    // / 64 gives 7 tiles, the last reaching past the box.
    const int tw = (gw + ts - 1) / ts, th = (gh + ts - 1) / ts;
    const float tileWorld = static_cast<float>(ts) * cs;
    const float border = static_cast<float>(cfg.borderSize) * cs;

    // Walkability per triangle once, then each triangle listed in the tiles it reaches.
    const int triCount = static_cast<int>(triangles.size() / 3);
    // Zero means unwalkable, and only triangles within the slope limit get marked. Steep ones stay
    // in the lists, since they must still be rasterised to block the agent.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), static_cast<int>(vertices.size() / 3),
                            triangles.data(), triCount, areas.data());
    std::vector<std::vector<int>> perTile(static_cast<size_t>(tw * th));
    for (int t = 0; t < triCount; ++t) {
        // Bounds on the ground plane: index 0 is x and index 1 is z. The extreme seeds make the
        // first vertex replace them.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        float ylo = 1e30f, yhi = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &vertices[static_cast<size_t>(triangles[static_cast<size_t>(t * 3 + k)]) * 3];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
            ylo = std::min(ylo, v[1]), yhi = std::max(yhi, v[1]);
        }
        if (yhi < bmin[1] || ylo > bmax[1]) continue;
        // Widened by the border, because a triangle just outside a tile still falls in its margin.
        // With 16 m tiles and a 1.25 m border, one spanning 15 to 15.5 m goes to tiles 0 and 1. A
        // triangle beyond the box yields an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - border - bmin[0]) / tileWorld)));
        const int x1 = std::min(tw - 1, static_cast<int>(std::floor((hi[0] + border - bmin[0]) / tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - border - bmin[2]) / tileWorld)));
        const int z1 = std::min(th - 1, static_cast<int>(std::floor((hi[1] + border - bmin[2]) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) perTile[static_cast<size_t>(z * tw + x)].push_back(t);
    }

    std::vector<TileData> tiles;
    const auto freeTiles = [&] {
        for (TileData& t : tiles) dtFree(t.data);
        tiles.clear();
    };
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            const std::vector<int>& list = perTile[static_cast<size_t>(ty * tw + tx)];
            if (list.empty()) continue;
            float tmin[3] = {bmin[0] + static_cast<float>(tx) * tileWorld - border, bmin[1],
                             bmin[2] + static_cast<float>(ty) * tileWorld - border};
            float tmax[3] = {bmin[0] + static_cast<float>(tx + 1) * tileWorld + border, bmax[1],
                             bmin[2] + static_cast<float>(ty + 1) * tileWorld + border};
            std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
            // Failing here abandons the whole bake, whereas a failure in the later steps skips
            // just this tile.
            if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, tmin, tmax, cs, ch)) {
                freeTiles();
                Log::Error("Navigation bake: out of memory for a heightfield");
                return nullptr;
            }
            for (int t : list) {
                const int* tri = &triangles[static_cast<size_t>(t) * 3];
                rcRasterizeTriangle(
                    &ctx, &vertices[static_cast<size_t>(tri[0]) * 3], &vertices[static_cast<size_t>(tri[1]) * 3],
                    &vertices[static_cast<size_t>(tri[2]) * 3], areas[static_cast<size_t>(t)], *hf, cfg.walkableClimb);
            }
            // This filter comes first because it makes spans walkable, such as low kerbs within
            // climbing height; the next two only take walkability away, at ledges and under low
            // ceilings.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
            std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> chf(rcAllocCompactHeightfield());
            if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) continue;
            // The compact field has all that the remaining steps need, so the larger heightfield
            // is released early.
            hf.reset();
            // Shrinks the walkable area by the agent's radius, so that a path for its centre point
            // keeps its body clear of walls.
            if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) continue;
            std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> layers(rcAllocHeightfieldLayerSet());
            // Splits overlapping floors into separate layers, since a cached layer stores a single
            // height per cell. The border is cut off here.
            if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) continue;
            for (int i = 0; i < std::min(layers->nlayers, MaxLayersPerTile); ++i) {
                const rcHeightfieldLayer& layer = layers->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                TileData tile{};
                if (dtStatusSucceed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                          &tile.data, &tile.size)))
                    tiles.push_back(tile);
            }
        }

    auto baked = std::make_unique<BakedNavMesh>();
    baked->tileCache.reset(dtAllocTileCache());
    baked->navMesh.reset(dtAllocNavMesh());
    // Unlike cfg, the cache takes the agent's sizes in metres, not voxels.
    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, bmin);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = ts;
    tcp.height = ts;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.maxClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = std::max(1, tw * th * LayersPerTile);
    tcp.maxObstacles = MaxObstacles;
    if (!baked->tileCache || dtStatusFailed(baked->tileCache->init(&tcp, &alloc, &compressor, &process))) {
        freeTiles();
        Log::Error("Navigation bake: the tile cache could not start");
        return nullptr;
    }
    // Tile and polygon numbers share 22 bits of a 32-bit Detour reference, which needs the rest
    // for its salt. 49 tiles with 4 layers make 196, rounded to 256: 8 tile bits, leaving 14 for
    // 16384 polygons per tile. The cap of 14 keeps at least 8 polygon bits.
    const int tileBits = std::min(Log2(NextPow2(std::max(1, tw * th * LayersPerTile))), 14);
    dtNavMeshParams nmp{};
    // Origin and tile size must equal the cache's, or its tiles would land in the wrong place.
    dtVcopy(nmp.orig, bmin);
    nmp.tileWidth = tileWorld;
    nmp.tileHeight = tileWorld;
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << (22 - tileBits);
    if (!baked->navMesh || dtStatusFailed(baked->navMesh->init(&nmp))) {
        freeTiles();
        Log::Error("Navigation bake: the navigation mesh could not start");
        return nullptr;
    }
    // With the FREE_DATA flag the cache owns a buffer once addTile succeeds. On failure, for
    // instance when its tile slots run out, the buffer is still ours to free.
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (dtStatusFailed(
                baked->tileCache->addTile(tiles[i].data, tiles[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            dtFree(tiles[i].data);
    }
    tiles.clear();
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) baked->tileCache->buildNavMeshTilesAt(tx, ty, baked->navMesh.get());
    // Counts grid positions, including those without geometry.
    baked->tiles = tw * th;
    return baked;
}

}  // namespace Engine

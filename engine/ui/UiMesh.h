/*
 * Gathers one graphic's triangles as a vertex list and an index list that counts from this mesh's
 * own first vertex.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/CanvasBatch.h"

namespace Engine {

// Triangles of one UI graphic in the local space of its LayoutRect (z = 0).
struct UiMesh {
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;

    // Clearing leaves the vectors' capacity in place, so a refilled mesh allocates again only when
    // it outgrows it.
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    uint32_t AddVertex(Vector2 position, Color32 color, Vector2 uv) {
        vertices.push_back({{position.x, position.y, 0}, color, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Corners bottom-left, top-left, top-right, bottom-right; triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const Rect& rect, Color32 color, const Rect& uv) {
        // The first corner's index anchors both triangles, so quads can follow other geometry:
        // with 4 vertices present they become (4, 5, 6) and (6, 7, 4).
        const uint32_t i = AddVertex(rect.Min(), color, uv.Min());
        AddVertex({rect.XMin(), rect.YMax()}, color, {uv.XMin(), uv.YMax()});
        AddVertex(rect.Max(), color, uv.Max());
        AddVertex({rect.XMax(), rect.YMin()}, color, {uv.XMax(), uv.YMin()});
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
};

}  // namespace Engine

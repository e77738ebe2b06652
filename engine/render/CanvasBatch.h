#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;
class Texture;

// One vertex of a UI draw. Screen-overlay positions are window pixels with the origin at the
// bottom-left (x right, y up, z ignored); world-space positions are world units.
struct CanvasVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

// Stencil use of a draw, for masks: a mask writes `stencilRef` where it draws (its pixels are
// also drawn unless colour writes are off), children test for equality with it, a cutout
// draws only where the stencil differs from it.
enum class CanvasStencil : uint8_t { None, WriteMask, InsideMask, OutsideMask };

enum class CanvasSpace : uint8_t { ScreenOverlay, World };

// How one run of triangles is drawn.
struct CanvasDrawState {
    // Null draws with the white texture. Must stay alive until the frame's Render ends.
    const Texture* texture = nullptr;
    // Draws of a lower order are drawn first (under); equal orders keep submission order.
    int sortingOrder = 0;
    // Scissor rectangle in window pixels (bottom-left origin); only when `clipped`.
    bool clipped = false;
    Rect clip;
    CanvasStencil stencil = CanvasStencil::None;
    uint8_t stencilRef = 1;
    // False for masks that only shape the stencil.
    bool writeColor = true;
    CanvasSpace space = CanvasSpace::ScreenOverlay;
    // World space only: the camera that draws it (null: every camera), with depth test,
    // after the transparent objects.
    const Camera* camera = nullptr;
};

// True when two draws can share one draw call (the order and space aside).
bool SameDrawState(const CanvasDrawState& a, const CanvasDrawState& b);

struct CanvasDrawCommand {
    CanvasDrawState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t sequence = 0;  // submission order, for a stable sort
};

// The UI draws of one frame. The UI module fills it in its AfterUpdate or Render hook
// (before the Renderer system's Render, whose Order is Renderer::ORDER); the renderer draws
// it over the 3D cameras and clears it. Alpha blending is always on; vertex colours multiply
// the texture.
class CanvasBatch {
public:
    // Triangles: `indices` index into `vertices` (three per triangle; a partial last triangle is
    // dropped). Empty input adds nothing; an index past the vertices refuses the draw (logged).
    void Add(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices, const CanvasDrawState& state);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const CanvasVertex (&corners)[4], const CanvasDrawState& state);
    // An axis-aligned rectangle with uv (0, 0) at its bottom-left and uvRect mapping the rest.
    void AddRect(const Rect& rect, Color32 color, const CanvasDrawState& state, const Rect& uvRect = Rect(0, 0, 1, 1));

    void Clear();
    bool Empty() const { return commands_.empty(); }

    const std::vector<CanvasVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    // In submission order.
    const std::vector<CanvasDrawCommand>& Commands() const { return commands_; }
    // Screen-overlay commands in drawing order (by sorting order, then submission). With
    // `mergeDisjointDraws`, a command then moves up behind an earlier one of the same state when
    // nothing drawn between them overlaps it, so UI elements that alternate textures still draw
    // in few runs; the picture stays the same.
    void SortedScreenCommands(std::vector<const CanvasDrawCommand*>& out) const;
    // World-space commands that `camera` draws, in drawing order.
    void SortedWorldCommands(const Camera* camera, std::vector<const CanvasDrawCommand*>& out) const;

    // Off, screen commands keep their sorted order (to compare pictures).
    bool mergeDisjointDraws = true;

private:
    // The area a screen command can touch.
    Rect ScreenBounds(const CanvasDrawCommand& command) const;
    void MergeDisjoint(std::vector<const CanvasDrawCommand*>& commands) const;

    std::vector<CanvasVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<CanvasDrawCommand> commands_;
};

}  // namespace Engine

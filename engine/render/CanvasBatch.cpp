#include "engine/render/CanvasBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

bool SameDrawState(const CanvasDrawState& a, const CanvasDrawState& b) {
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) &&
           a.stencil == b.stencil && a.stencilRef == b.stencilRef && a.writeColor == b.writeColor;
}

void CanvasBatch::Add(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
                      const CanvasDrawState& state) {
    if (vertices.empty() || indices.size() < 3) return;
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            // It would draw another element's vertices.
            Log::Error("Canvas draw refused: index " + std::to_string(i) + " past its " +
                       std::to_string(vertices.size()) + " vertices");
            return;
        }
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    CanvasDrawCommand command;
    command.state = state;
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    const size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        indices_.push_back(base + indices[i]);
    }
    command.indexCount = static_cast<uint32_t>(whole);
    command.sequence = static_cast<uint32_t>(commands_.size());
    commands_.push_back(command);
}

void CanvasBatch::AddQuad(const CanvasVertex (&corners)[4], const CanvasDrawState& state) {
    static constexpr uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    Add(std::span<const CanvasVertex>(corners, 4), quad, state);
}

void CanvasBatch::AddRect(const Rect& r, Color32 color, const CanvasDrawState& state, const Rect& uv) {
    const CanvasVertex corners[4] = {
        {{r.XMin(), r.YMin(), 0}, color, {uv.XMin(), uv.YMin()}},
        {{r.XMin(), r.YMax(), 0}, color, {uv.XMin(), uv.YMax()}},
        {{r.XMax(), r.YMax(), 0}, color, {uv.XMax(), uv.YMax()}},
        {{r.XMax(), r.YMin(), 0}, color, {uv.XMax(), uv.YMin()}},
    };
    AddQuad(corners, state);
}

void CanvasBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

namespace {
void SortByOrder(std::vector<const CanvasDrawCommand*>& out) {
    std::stable_sort(out.begin(), out.end(), [](const CanvasDrawCommand* a, const CanvasDrawCommand* b) {
        return a->state.sortingOrder < b->state.sortingOrder;
    });
}
}  // namespace

void CanvasBatch::SortedScreenCommands(std::vector<const CanvasDrawCommand*>& out) const {
    out.clear();
    for (const auto& c : commands_)
        if (c.state.space == CanvasSpace::ScreenOverlay) out.push_back(&c);
    SortByOrder(out);
    if (mergeDisjointDraws) MergeDisjoint(out);
}

Rect CanvasBatch::ScreenBounds(const CanvasDrawCommand& command) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    float xMin = inf, yMin = inf, xMax = -inf, yMax = -inf;
    for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
        const Vector3& p = vertices_[indices_[i]].position;
        // A vertex off any number could land anywhere: nothing may move across it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Rect::MinMaxRect(-1e30f, -1e30f, 1e30f, 1e30f);
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    if (command.state.clipped) {
        // The scissor snaps outwards to whole pixels, so the clip does too.
        const Rect& c = command.state.clip;
        xMin = std::max(xMin, std::floor(c.XMin()));
        yMin = std::max(yMin, std::floor(c.YMin()));
        xMax = std::min(xMax, std::ceil(c.XMax()));
        yMax = std::min(yMax, std::ceil(c.YMax()));
    }
    if (xMax <= xMin || yMax <= yMin) return {};  // covers no pixel
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

namespace {
struct PlacedCommand {
    const CanvasDrawCommand* command;
    Rect bounds;
    bool barrier;
};

// Shares a pixel, as far as the bounds tell; a draw that covers no pixel shares none.
bool Overlap(const Rect& a, const Rect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.Overlaps(b);
}

// How far back a command looks for a run to join, so a huge UI stays near linear.
constexpr size_t MAX_LOOK_BACK = 64;
}  // namespace

// Alpha-blended draws that share no pixel give the same picture in either order, so a command
// moves up behind the nearest earlier one of its state when every draw it passes is disjoint from
// it. Drawing over another element (of any order) pins it; stencil writes pin everything.
void CanvasBatch::MergeDisjoint(std::vector<const CanvasDrawCommand*>& commands) const {
    std::vector<PlacedCommand> placed;
    placed.reserve(commands.size());
    for (const CanvasDrawCommand* c : commands) {
        const PlacedCommand next{c, ScreenBounds(*c), c->state.stencil == CanvasStencil::WriteMask || !c->state.writeColor};
        size_t at = placed.size();
        if (!next.barrier) {
            const size_t stop = placed.size() > MAX_LOOK_BACK ? placed.size() - MAX_LOOK_BACK : 0;
            for (size_t i = placed.size(); i-- > stop;) {
                const PlacedCommand& earlier = placed[i];
                if (earlier.barrier) break;
                if (SameDrawState(earlier.command->state, c->state)) {
                    at = i + 1;
                    break;
                }
                if (Overlap(earlier.bounds, next.bounds)) break;
            }
        }
        placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(at), next);
    }
    for (size_t i = 0; i < placed.size(); ++i) commands[i] = placed[i].command;
}

void CanvasBatch::SortedWorldCommands(const Camera* camera, std::vector<const CanvasDrawCommand*>& out) const {
    out.clear();
    for (const auto& c : commands_)
        if (c.state.space == CanvasSpace::World && (c.state.camera == nullptr || c.state.camera == camera))
            out.push_back(&c);
    SortByOrder(out);
}

}  // namespace Engine

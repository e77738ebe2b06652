#include "engine/render/CanvasBatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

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
}

void CanvasBatch::SortedWorldCommands(const Camera* camera, std::vector<const CanvasDrawCommand*>& out) const {
    out.clear();
    for (const auto& c : commands_)
        if (c.state.space == CanvasSpace::World && (c.state.camera == nullptr || c.state.camera == camera))
            out.push_back(&c);
    SortByOrder(out);
}

}  // namespace Engine

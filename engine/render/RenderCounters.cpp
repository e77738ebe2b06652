#include "engine/render/RenderCounters.h"

namespace Engine {

namespace {
RenderCounters& Last() {
    static RenderCounters c;
    return c;
}
}  // namespace

const RenderCounters& RenderCounters::LastFrame() { return Last(); }
void RenderCounters::Publish(const RenderCounters& frame) { Last() = frame; }

std::optional<int64_t> RenderCounters::Find(std::string_view name) {
    const RenderCounters& c = Last();
    if (name == "Draw Calls Count") return c.drawCalls;
    if (name == "SetPass Calls Count") return c.setPassCalls;
    if (name == "Triangles Count") return c.triangles;
    if (name == "Vertices Count") return c.vertices;
    return std::nullopt;
}

}  // namespace Engine

/*
 * Keeps two process-wide records: the counters of the latest published frame and those of the
 * frame with the most draw calls. Publish updates both, and the other functions read or reset
 * them.
 */
#include "engine/render/RenderCounters.h"

#include "engine/core/Time.h"

namespace Engine {

namespace {
RenderCounters& Last() {
    static RenderCounters c;
    return c;
}
struct BusiestRecord {
    RenderCounters counters;
    // Negative means that no frame is recorded yet.
    long frame = -1;
};
BusiestRecord& Busy() {
    static BusiestRecord b;
    return b;
}
}  // namespace

const RenderCounters& RenderCounters::LastFrame() { return Last(); }
void RenderCounters::Publish(const RenderCounters& frame) {
    Last() = frame;
    BusiestRecord& busy = Busy();
    // The first frame after a reset is taken even with 0 draw calls. The comparison is strict, so
    // on a tie the earlier frame stays.
    if (busy.frame < 0 || frame.drawCalls > busy.counters.drawCalls) busy = {frame, Time::FrameCount()};
}
const RenderCounters& RenderCounters::Busiest() { return Busy().counters; }
long RenderCounters::BusiestFrame() { return Busy().frame; }
// Clears only the busiest record; the last frame's counters stay.
void RenderCounters::ResetBusiest() { Busy() = {}; }

std::optional<int64_t> RenderCounters::Find(std::string_view name) {
    const RenderCounters& c = Last();
    if (name == "Draw Calls Count") return c.drawCalls;
    if (name == "SetPass Calls Count") return c.setPassCalls;
    if (name == "Triangles Count") return c.triangles;
    if (name == "Vertices Count") return c.vertices;
    return std::nullopt;
}

}  // namespace Engine

#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// What the renderer did in a frame. A draw call is one indexed draw; a set-pass call is a
// change of shader or material state before a draw.
struct RenderCounters {
    int64_t drawCalls = 0;
    int64_t setPassCalls = 0;
    int64_t triangles = 0;
    int64_t vertices = 0;

    // The last finished frame's counters.
    static const RenderCounters& LastFrame();
    static void Publish(const RenderCounters& frame);
    // The frame with the most draw calls since the start (or the last reset), and its number.
    static const RenderCounters& Busiest();
    static long BusiestFrame();
    static void ResetBusiest();
    // By counter name: "Draw Calls Count", "SetPass Calls Count", "Triangles Count",
    // "Vertices Count"; none for another name.
    static std::optional<int64_t> Find(std::string_view name);
};

}  // namespace Engine

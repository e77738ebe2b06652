#pragma once
#include <string>

namespace Brakmor {

// "--report FILE.json": what the run ended with, written when the run ends.
class RunReport {
public:
    // The level's state, the frames and simulated seconds run, and the last frame's renderer
    // counters when frames were drawn. False (logged) when the file cannot be written.
    static bool Write(const std::string& path, long frames, bool drawn);
};

}  // namespace Brakmor

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Brakmor {

// The executable's options. They stay stable: tests and bug reports use them.
struct CommandLine {
    // The highest level "--level" starts; far beyond any played level, and small enough for
    // every level-number computation.
    static constexpr int MAX_LEVEL = 100000;

    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::string scene = "Main";
    std::optional<int> level;
    std::optional<long> frames;
    std::optional<float> fixedDelta;
    std::string screenshot;
    std::string input;
    std::string report;

    // Fills `out`; on a bad option returns false and sets `error`.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};

}  // namespace Brakmor

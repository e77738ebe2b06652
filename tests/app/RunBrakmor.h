#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Brakmor::Tests {

struct RunResult {
    int exitCode = -1;   // -1: did not start or did not exit normally
    std::string errors;  // what it wrote to stderr
};

// Runs the brakmor executable offscreen with no audio device, with these environment
// variables set as well, and waits for it.
RunResult RunBrakmor(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace Brakmor::Tests

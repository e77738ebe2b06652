/*
 * Builds a command line, starts it as a child process with stderr sent to a temporary file, blocks
 * until it ends, then returns the exit code and the captured text. Settings reach the child
 * through this process's own environment, so they must be in place before the spawn; the caller's
 * variables are put back after the wait.
 */
#include "tests/app/RunBrakmor.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

extern char** environ;

namespace Brakmor::Tests {

RunResult RunBrakmor(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>>& env) {
    args.insert(args.begin(), BRAKMOR_EXECUTABLE);
    // A cross build runs the executable under the emulator its tests run under.
    const std::string emulator = BRAKMOR_EMULATOR;
    std::vector<std::string> prefix;
    // Splits at '|' and drops empty pieces: "a||b" gives "a" and "b". When no '|' is left, find
    // returns npos, which min cuts to the string's length, so the last piece is taken whole and
    // start then passes the end.
    for (size_t start = 0; start < emulator.size();) {
        const size_t end = std::min(emulator.find('|', start), emulator.size());
        if (end > start) prefix.push_back(emulator.substr(start, end - start));
        start = end + 1;
    }
    args.insert(args.begin(), prefix.begin(), prefix.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of args, so args must not change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Set ahead of the caller's variables, so a caller that names one of these two overrides it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const auto& [name, value] : env) {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    // The process id in the name keeps test processes that run side by side from sharing a file.
    const std::string errorsFile =
        (std::filesystem::temp_directory_path() / ("brakmor-stderr-" + std::to_string(::getpid()))).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    RunResult result;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::ifstream in(errorsFile);
    result.errors.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(errorsFile);
    return result;
}

}  // namespace Brakmor::Tests

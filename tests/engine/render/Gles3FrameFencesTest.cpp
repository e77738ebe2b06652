// The real executable drawing offscreen without pacing, as tests and recordings run it: the
// GPU queue must not grow with the number of frames.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// Peak resident memory in KB of one run of `frames` unpaced drawn frames; -1 when it failed.
long PeakKilobytes(int frames, const fs::path& dataDir) {
    std::vector<std::string> args = {
        BRAKMOR_EXECUTABLE, "--data-dir",          dataDir.string(), "--level", "1", "--fixed-dt", "0.02",
        "--frames",         std::to_string(frames)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}
}  // namespace

TEST(Gles3FrameFences, UnpacedDrawnPlayKeepsItsPeakMemory) {
    const fs::path dir = fs::temp_directory_path() / ("brakmor-fences-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const long shortRun = PeakKilobytes(300, dir / "short");
    const long longRun = PeakKilobytes(3000, dir / "long");
    fs::remove_all(dir);
    ASSERT_GT(shortRun, 0) << "the executable did not run";
    ASSERT_GT(longRun, 0) << "the executable did not run";
    EXPECT_LE(longRun, shortRun + shortRun / 10)
        << "300 frames: " << shortRun << " KB, 3000 frames: " << longRun << " KB";
}

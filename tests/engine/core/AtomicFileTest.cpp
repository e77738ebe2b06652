#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"

namespace fs = std::filesystem;

// The executable's own fsync comes before the C library's, for code in our libraries too
// (static or shared): every flush passes here first.
namespace {
std::vector<std::string> flushed;  // "file" or "folder", in order
}
extern "C" int fsync(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) == 0) flushed.emplace_back(S_ISDIR(st.st_mode) ? "folder" : "file");
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brakmor-atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        flushed.clear();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, FlushesTheFileThenTheFolderThatHoldsTheRename) {
    ASSERT_TRUE(Engine::AtomicFile::Write((dir / "game.dat").string(), "new"));
    EXPECT_EQ(flushed, (std::vector<std::string>{"file", "folder"}));
    EXPECT_EQ(Read(dir / "game.dat"), "new");
}

TEST_F(AtomicFileTest, TheTemporaryIsThisProcesssOwn) {
    const std::string path = (dir / "game.dat").string();
    const std::string temp = Engine::AtomicFile::TempPathFor(path);
    EXPECT_NE(temp.find(std::to_string(::getpid())), std::string::npos);
    EXPECT_EQ(fs::path(temp).parent_path(), dir) << "renamed within its folder";
    // Another process's temporary of the same file, mid-write, is neither used nor touched.
    const std::string other = path + ".tmp";
    std::ofstream(other) << "half";
    ASSERT_TRUE(Engine::AtomicFile::Write(path, "mine"));
    EXPECT_EQ(Read(path), "mine");
    EXPECT_EQ(Read(other), "half");
    EXPECT_FALSE(fs::exists(temp));
}

}  // namespace

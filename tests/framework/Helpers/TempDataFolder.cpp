/*
 * Creates a uniquely named folder in the system's temporary directory, makes it the application's
 * persistent data path and deletes it on destruction, with small helpers to read and write files
 * inside it.
 */
#include "tests/framework/Helpers/TempDataFolder.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"

namespace KorVane::Tests {

namespace fs = std::filesystem;

TempDataFolder::TempDataFolder() {
    // Process id plus counter keeps folders apart between parallel processes and between several
    // instances in one process.
    static std::atomic<int> counter{0};
    path_ =
        (fs::temp_directory_path() / ("brakmor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
            .string();
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
    Engine::Application::SetPersistentDataPath(path_);
}

TempDataFolder::~TempDataFolder() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing a filesystem error out of
    // the destructor.
    fs::remove_all(path_, ec);
}

std::string TempDataFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    // A file that cannot be opened reads as an empty string, so use Exists to tell the two apart.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDataFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
}

bool TempDataFolder::Exists(const std::string& name) const { return fs::exists(File(name)); }

}  // namespace KorVane::Tests

// A preferences file as found on a device: read, changed, saved and read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"

namespace {
namespace fs = std::filesystem;

// Empty until the initializer has made the temporary folder, and the fuzz entry uses that to tell
// whether it must call it.
fs::path& Folder() {
    static fs::path folder;
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/brakmor-fuzz-prefs-XXXXXX";
    if (!::mkdtemp(pattern)) return 0;
    Folder() = pattern;
    Engine::Application::SetPersistentDataPath(Folder().string());
    // Folder() was first called above, so its static path is destroyed after this handler has run
    // and is still valid inside it.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (Folder().empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    const fs::path file = Folder() / "preferences.json";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Reload reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Engine::Preferences::Reload();
    const std::string id = Engine::Preferences::GetString("parse_device_id", "none");
    Engine::Preferences::GetInt("count");
    Engine::Preferences::GetFloat("volume");
    Engine::Preferences::SetInt("count", 1);
    if (!Engine::Preferences::Save()) std::abort();
    // What is written back stays in proportion to what was read (escapes may grow a string).
    std::error_code ec;
    // A 10-byte input may yield at most 316 bytes. If the size cannot be read, file_size returns
    // the largest value and this aborts too.
    if (fs::file_size(file, ec) > 6 * size + 256) std::abort();
    Engine::Preferences::Reload();
    if (Engine::Preferences::GetString("parse_device_id", "none") != id || Engine::Preferences::GetInt("count") != 1)
        std::abort();
    return 0;
}

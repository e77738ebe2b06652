#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file as a whole: writes a temporary file beside it, flushes it to disk, renames
// it over `path` and flushes the folder, so the rename itself survives a power cut. A crash at
// any point leaves either the old or the new file, never a mix.
class AtomicFile {
public:
    // Logs and returns false on any failure; the old file is then untouched.
    static bool Write(const std::string& path, std::string_view bytes);
    // The temporary file a write of `path` uses: named after this process, so two processes
    // saving the same file never write into each other's temporary.
    static std::string TempPathFor(const std::string& path);
};

}  // namespace Engine

#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file as a whole: writes "<path>.tmp", flushes it to disk and renames it over
// `path`. A crash at any point leaves either the old or the new file, never a mix.
class AtomicFile {
public:
    // Logs and returns false on any failure; the old file is then untouched.
    static bool Write(const std::string& path, std::string_view bytes);
};

}  // namespace Engine

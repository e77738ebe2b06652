/*
 * Saves bytes by way of a sibling temporary file that takes the target's name only once its
 * contents are flushed. Write runs the steps in a fixed order: create the folder, fill the
 * temporary, flush it, rename it, then flush the folder through SyncFolder. A failure before the
 * rename removes any temporary already opened, logs the reason and returns false.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Flushes a folder's entries (a rename lives there). Folders that cannot be flushed (some file
// systems refuse) are not an error.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    // A bare file name such as "save.json" has an empty parent path, which open would reject, so
    // the current folder stands in.
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the folder " + name + ": " + std::strerror(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!synced) error = "cannot flush the folder " + name + ": " + std::strerror(errno);
    ::close(fd);
    return synced;
}
}  // namespace

std::string AtomicFile::TempPathFor(const std::string& path) {
    // With process id 412, "a/save.json" gives "a/save.json.412.tmp". Staying in the same folder
    // matters because rename cannot cross file systems.
    return path + "." + std::to_string(::getpid()) + ".tmp";
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    const std::string temp = TempPathFor(path);
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // The error code is not checked here, since a folder that could not be made shows up when the
    // open below fails.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + temp + ": " + std::strerror(errno));
        return false;
    }
    // One write may take fewer bytes than asked: if 4096 of 10000 are accepted, the next call
    // starts at offset 4096 with 5904 left. An interrupted call is retried, and empty input skips
    // the loop, leaving an empty file.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("cannot write " + temp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("cannot finish " + temp + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is in place; without this a power cut may still bring back the old one.
    if (std::string error; !SyncFolder(folder, error)) {
        Log::Error("replaced " + path + " but " + error);
        return false;
    }
    return true;
}

}  // namespace Engine

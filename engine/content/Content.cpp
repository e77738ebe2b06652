/*
 * Finds the assets folder, turns scene names and relative paths into files inside it, and connects
 * scene loading to the World. The root is found on first use and then kept in a function-local
 * static; the installed builder asks for it at each load, so a later SetRoot takes effect without
 * installing again. Failed loads are counted until Clear, which also empties the caches filled
 * from the old root.
 */
#include "engine/content/Content.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/AssetRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#ifndef BRAKMOR_SOURCE_ASSETS
#define BRAKMOR_SOURCE_ASSETS "assets"
#endif

namespace Engine {

namespace {
std::string& RootPath() {
    static std::string root;
    return root;
}

int& Failures() {
    static int failures = 0;
    return failures;
}

// For an executable in /opt/game/bin this tries /opt/game/bin/assets/scenes,
// /opt/game/assets/scenes and /opt/assets/scenes, and stops before the root directory. An empty
// variable counts as unset.
std::string FindRoot() {
    if (const char* env = std::getenv("BRAKMOR_ASSETS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "scenes", ec)) return (dir / "assets").string();
        }
    }
    return BRAKMOR_SOURCE_ASSETS;
}
}  // namespace

const std::string& Content::Root() {
    if (RootPath().empty()) RootPath() = FindRoot();
    return RootPath();
}

// An empty path makes the next Root call search again.
void Content::SetRoot(std::string path) {
    RootPath() = std::move(path);
    Clear();
}

void Content::InstallSceneBuilder() {
    World::Current().SetSceneBuilder([](Scene& scene, const std::string& name) {
        bool ok = false;
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
            Log::Error("'" + name + "' is not a valid scene name");
        } else {
            // An exception becomes a counted failure instead of leaving the callback.
            try {
                ok = SceneFile::Build(Root() + "/scenes/" + name + ".json", scene);
            } catch (const std::exception& e) {
                Log::Error("loading scene '" + name + "' failed: " + e.what());
            }
        }
        if (!ok) ++Failures();
        return ok;
    });
}

int Content::FailedSceneLoads() { return Failures(); }

std::optional<std::string> Content::ResolveFile(const std::string& relative) {
    const std::filesystem::path p(relative);
    if (relative.empty() || p.is_absolute() || p.has_root_name()) return std::nullopt;
    // Compares whole path parts: "a/../b" is refused, "a..b/c" is not.
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    return Root() + "/" + relative;
}

void Content::Clear() {
    Failures() = 0;
    Templates::Clear();
    AssetRegistry::Clear();
}

}  // namespace Engine

#pragma once
#include <optional>
#include <string>

namespace Engine {

// Where content lives and its start-up wiring.
class Content {
public:
    // The assets folder: set explicitly, else $BRAKMOR_ASSETS, else ./assets beside the
    // executable's parent, else the source tree's.
    static const std::string& Root();
    static void SetRoot(std::string path);
    // Makes scenes under <root>/scenes loadable by name through the World.
    static void InstallSceneBuilder();
    // Scene loads through that builder that failed (a missing or unreadable scene file) since
    // start-up or the last Clear: a run that lost a scene has not done its job.
    static int FailedSceneLoads();
    // The full path of a file that content names relative to the assets folder; none for an
    // absolute path or one that climbs out with "..", so content cannot reach other files.
    static std::optional<std::string> ResolveFile(const std::string& relative);
    // Forgets parsed templates, built assets and failed loads (tests; a changed root).
    static void Clear();
};

}  // namespace Engine

/*
 * Builds one JSON object from the level's state, adds the run's own figures and writes it to the
 * given path as text.
 */
#include "app/RunReport.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderCounters.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/LevelReport.h"

namespace Brakmor {

bool RunReport::Write(const std::string& path, long frames, bool drawn) {
    nlohmann::json report = LevelReport::Collect(GameplayManager::Find());
    report["frames"] = frames;
    report["seconds"] = Engine::Time::RealtimeSinceStartup();
    // A headless run passes false here, so its report has no "render" key and readers must allow
    // for that.
    if (drawn) {
        const Engine::RenderCounters& counters = Engine::RenderCounters::LastFrame();
        report["render"] = {{"drawCalls", counters.drawCalls},
                            {"setPassCalls", counters.setPassCalls},
                            {"triangles", counters.triangles},
                            {"busiestDrawCalls", Engine::RenderCounters::Busiest().drawCalls},
                            {"busiestFrame", Engine::RenderCounters::BusiestFrame()}};
    }
    // dump(1) breaks the JSON into lines indented by one space per level.
    if (Engine::AtomicFile::Write(path, report.dump(1) + "\n")) return true;
    Engine::Log::Error("the report could not be written to " + path);
    return false;
}

}  // namespace Brakmor

/*
 * Takes a time stamp when enabled and logs the formatted difference when disabled.
 */
#include "framework/Debugging/ScriptStopwatch.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(ScriptStopwatch) {}

std::string ScriptStopwatch::Format(std::chrono::nanoseconds elapsed) {
    using namespace std::chrono;
    // Cut to whole milliseconds, then split: 3,723,456 ms gives "01:02:03.45". Hours do not wrap,
    // so 100 hours take three digits.
    const auto ms = duration_cast<milliseconds>(elapsed).count();
    char buf[64];
    std::snprintf(buf, sizeof buf, "Elapsed time: %02lld:%02lld:%02lld.%02lld", static_cast<long long>(ms / 3600000),
                  static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000 / 10));
    return buf;
}

void ScriptStopwatch::OnEnable() {
    // The steady clock ignores changes to the system time, so the difference cannot be negative.
    started_ = std::chrono::steady_clock::now();
    running_ = true;
}

void ScriptStopwatch::OnDisable() {
    if (!running_) return;
    running_ = false;
    Engine::Log::Info(Format(std::chrono::steady_clock::now() - started_));
}

}  // namespace KorVane::Debugging

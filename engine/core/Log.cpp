#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace Engine {

namespace {
struct LogState {
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::string filePath;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (s.console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        std::fflush(out);
    }
    if (level != LogLevel::Info && !s.filePath.empty()) {
        if (std::FILE* f = std::fopen(s.filePath.c_str(), "a")) {
            std::fprintf(f, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
            std::fclose(f);
        }
    }
    // A sink may remove itself while we call it.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetFile(const std::string& path) { State().filePath = path; }

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace Engine

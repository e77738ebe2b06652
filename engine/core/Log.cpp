/*
 * Sends each log line to the console, the log file and the registered sinks. The level helpers all
 * end in Write, which works on one process-wide state that is built on first use. The sink list
 * lives in that state too, and LogCapture is a sink that ties its registration to its own
 * lifetime. The state has no lock, so calls must not overlap between threads.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace Engine {

namespace {
struct LogState {
    bool console = true;
    // Ids start at 1 and only grow, so the id of a removed sink is not handed out again.
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::string filePath;
    bool fileFailed = false;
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

// Appends one line to the log file; the first failure says so on stderr and stops trying,
// so an unwritable folder costs one message, not one per line.
void AppendToFile(LogState& s, LogLevel level, std::string_view message) {
    if (s.filePath.empty() || s.fileFailed) return;
    // Append mode keeps what is already there, and opening for each line leaves no handle open
    // between lines.
    std::FILE* f = std::fopen(s.filePath.c_str(), "a");
    bool written =
        f && std::fprintf(f, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data()) > 0;
    // Buffered text may reach the disk only on close, so a full disk can show up here after
    // fprintf succeeded.
    if (f && std::fclose(f) != 0) written = false;
    if (written) return;
    s.fileFailed = true;
    std::fprintf(stderr, "error: cannot write the log file %s: %s\n", s.filePath.c_str(), std::strerror(errno));
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The console switch quiets plain lines only: warnings and errors always reach stderr.
    if (s.console || level != LogLevel::Info) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        // Flushed at once so the line is out even if the process dies right after it.
        std::fflush(out);
    }
    if (level != LogLevel::Info) AppendToFile(s, level, message);
    // A sink may remove itself while we call it.
    const auto sinks = s.sinks;
    // Looping over the copy means a sink removed during this call still gets this line, and one
    // added during it first hears the next.
    for (const auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // The first call stores the sink under 1, returns 1 and leaves 2 for the next.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    s.filePath = path;
    // A new path, or the same one set again, gets a fresh try. Nothing is opened here, so a bad
    // path shows at the next warning or error.
    s.fileFailed = false;
}

// The sink keeps this pointer, so the capture must stay at one address. lines_ is declared before
// id_ and is therefore ready when the sink is registered.
LogCapture::LogCapture()
    : id_(Log::AddSink(
          [this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); })) {}

// Unregisters before lines_ is destroyed, so no later line is pushed into a dead vector.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// The level must match exactly: an error holding the fragment does not count when a warning is
// asked for.
bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace Engine

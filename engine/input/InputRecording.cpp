/*
 * Converts recorded pointer input between entries in memory and a line-based text, and moves that
 * text to and from disk. Load checks the file, reads it whole and passes it to Parse; Save checks
 * the positions and writes the result of ToText through AtomicFile. Both directions share one
 * format: an optional network line, comments starting with '#', and one "frame x y down" line per
 * entry.
 */
#include "engine/input/InputRecording.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Counting '\r' as space lets files with Windows line ends parse like the others.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next whitespace-separated field of `line`, advancing past it; empty at the end.
std::string_view NextField(std::string_view& line) {
    size_t start = 0;
    while (start < line.size() && IsSpace(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    const std::string_view field = line.substr(start, end - start);
    line.remove_prefix(end);
    return field;
}

// The number must fill the whole field: "12a" fails, and so does "1.5" when T is an integer.
// std::from_chars ignores the locale, so the decimal separator is a point everywhere.
template <class T>
bool ParseNumber(std::string_view field, T& out) {
    if (field.empty()) return false;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
    return ec == std::errc() && end == field.data() + field.size();
}

// Positions are written in their shortest exact form, so every value reads back as it was.
void AppendFloat(std::string& text, float value) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), ec == std::errc() ? end : buffer.data());
}

}  // namespace

// Replaces the contents of `out`. After a false return it still holds what was read before the bad
// line, and `error` names that line, counted from 1.
bool InputRecording::Parse(std::string_view text, InputRecording& out, std::string& error) {
    out.entries.clear();
    out.networkReachable.reset();
    long number = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line needs no newline; without one, the rest of the text is consumed and the
        // loop ends.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++number;
        std::string_view rest = line;
        const std::string_view first = NextField(rest);
        if (first.empty() || first[0] == '#') continue;
        if (first == "network") {
            const std::string_view state = NextField(rest);
            if ((state != "online" && state != "offline") || !NextField(rest).empty()) {
                error = "line " + std::to_string(number) + ": expected \"network online\" or \"network offline\"";
                return false;
            }
            // The line may stand anywhere in the text, and a later one overrides an earlier one.
            out.networkReachable = state == "online";
            continue;
        }

        InputRecordingEntry e;
        int down = 0;
        // Starts over from the untouched line, since the first field was already taken to look for
        // a keyword.
        rest = line;
        // && evaluates left to right, so the fields are consumed in order, and the last call
        // rejects extra ones. "12 100.5 40 1" gives frame 12, position (100.5, 40) and down 1.
        const bool parsed = ParseNumber(NextField(rest), e.frame) && ParseNumber(NextField(rest), e.position.x) &&
                            ParseNumber(NextField(rest), e.position.y) && ParseNumber(NextField(rest), down) &&
                            NextField(rest).empty();
        // std::from_chars accepts "inf" and "nan", so finite values need their own check.
        if (!parsed || (down != 0 && down != 1) || !std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
            error = "line " + std::to_string(number) + ": expected \"frame x y down\" (x and y numbers, down 0 or 1)";
            return false;
        }
        // Several entries may share a frame: 3, 3, 5 passes, while 3, 2 is refused.
        if (e.frame < 0 || (!out.entries.empty() && e.frame < out.entries.back().frame)) {
            error = "line " + std::to_string(number) + ": frames must start at 0 or later and not go back";
            return false;
        }
        e.down = down == 1;
        out.entries.push_back(e);
    }
    return true;
}

bool InputRecording::Load(const std::string& path, InputRecording& out) {
    std::error_code ec;
    // Not a device or a pipe: those may never end.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("cannot open the input recording '" + path + "': not a file");
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated. `ec` comes first because the size means nothing
    // after a failure.
    if (ec || size > MAX_FILE_BYTES) {
        Log::Error("input recording '" + path +
                   "': " + (ec ? ec.message() : "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes"));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Asks for exactly the size measured above, so a file that has shrunk since then counts as a
    // failed read.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        Log::Error("cannot read the input recording '" + path + "'");
        return false;
    }
    std::string error;
    if (!Parse(text, out, error)) {
        Log::Error("input recording '" + path + "': " + error);
        return false;
    }
    return true;
}

std::string InputRecording::ToText() const {
    std::string text;
    // Written only when the state is known, so an unset state is still unset after reading back.
    if (networkReachable) text = *networkReachable ? "network online\n" : "network offline\n";
    text += "# frame x y down\n";
    for (const auto& e : entries) {
        text += std::to_string(e.frame);
        text += ' ';
        AppendFloat(text, e.position.x);
        text += ' ';
        AppendFloat(text, e.position.y);
        text += e.down ? " 1\n" : " 0\n";
    }
    return text;
}

bool InputRecording::Save(const std::string& path) const {
    // Parse refuses such positions, so they are caught here, before anything is written to the
    // path.
    for (const auto& e : entries)
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
            Log::Error("input recording '" + path + "' not saved: the entry of frame " + std::to_string(e.frame) +
                       " has a position that is not a finite number");
            return false;
        }
    return AtomicFile::Write(path, ToText());
}

}  // namespace Engine

#include "engine/input/InputRecording.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace Engine {

bool InputRecording::Parse(std::string_view text, InputRecording& out, std::string& error) {
    out.entries.clear();
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        InputRecordingEntry e;
        int down = 0;
        std::string extra;
        if (!(fields >> e.frame >> e.position.x >> e.position.y >> down) || (down != 0 && down != 1) ||
            (fields >> extra)) {
            error = "line " + std::to_string(number) + ": expected \"frame x y down\" (down 0 or 1)";
            return false;
        }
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("cannot open the input recording '" + path + "'");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Parse(text.str(), out, error)) {
        Log::Error("input recording '" + path + "': " + error);
        return false;
    }
    return true;
}

std::string InputRecording::ToText() const {
    std::string text = "# frame x y down\n";
    char line[96];
    for (const auto& e : entries) {
        std::snprintf(line, sizeof line, "%ld %.2f %.2f %d\n", e.frame, static_cast<double>(e.position.x),
                      static_cast<double>(e.position.y), e.down ? 1 : 0);
        text += line;
    }
    return text;
}

bool InputRecording::Save(const std::string& path) const { return AtomicFile::Write(path, ToText()); }

}  // namespace Engine

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

// The primary touch, frame by frame (docs/input-recording.md). Each entry is the touch's
// state from its frame on: screen position in pixels (origin bottom left) and whether it is down.
struct InputRecordingEntry {
    long frame = 0;
    Vector2 position;
    bool down = false;
    bool operator==(const InputRecordingEntry&) const = default;
};

class InputRecording {
public:
    std::vector<InputRecordingEntry> entries;

    // False with the line number in `error` for a malformed text; frames must not decrease.
    static bool Parse(std::string_view text, InputRecording& out, std::string& error);
    // False (logged) when the file cannot be read or parsed.
    static bool Load(const std::string& path, InputRecording& out);
    std::string ToText() const;
    bool Save(const std::string& path) const;
};

}  // namespace Engine

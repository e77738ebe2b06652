#pragma once
#include <cstdint>
#include <optional>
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
    // Far more than hours of touches; anything larger is not a recording.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    std::vector<InputRecordingEntry> entries;
    // Whether the device had a network while it was recorded (a "network online|offline" line):
    // ads and the banner come and go with it, so a replay pins it to what the player had.
    std::optional<bool> networkReachable;

    // False with the line number in `error` for a malformed text; frames must not decrease and
    // positions must be finite.
    static bool Parse(std::string_view text, InputRecording& out, std::string& error);
    // False (logged) when the path is not a regular file of at most MAX_FILE_BYTES or does not
    // parse.
    static bool Load(const std::string& path, InputRecording& out);
    // Positions in their shortest exact form: the text parses back to the same entries.
    std::string ToText() const;
    // False (logged) for an entry with a position that is not finite.
    bool Save(const std::string& path) const;
};

}  // namespace Engine

// The recording reader on arbitrary text: a clear error or entries that the writer turns into
// a text that reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::InputRecording recording;
    std::string error;
    if (!Engine::InputRecording::Parse(text, recording, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
        return 0;
    }
    Engine::InputRecording back;
    if (!Engine::InputRecording::Parse(recording.ToText(), back, error) || !(back.entries == recording.entries))
        std::abort();
    return 0;
}

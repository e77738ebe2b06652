#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

// How much memory this process holds in RAM (its resident set), as the system counts it.
class ProcessMemory {
public:
    using Source = std::function<std::optional<std::int64_t>()>;

    // Bytes resident now; nullopt where the system does not tell.
    static std::optional<std::int64_t> ResidentBytes();
    // The resident pages of a "/proc/<pid>/statm" text (its second number) in bytes; nullopt
    // for a text that does not start with two counts.
    static std::optional<std::int64_t> ParseStatm(std::string_view text, std::int64_t pageSize);
    // Tests read from another source; an empty one returns to the system's.
    static void SetSource(Source source);
};

}  // namespace Engine

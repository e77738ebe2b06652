/*
 * Reports the process's resident memory in bytes, from a replaceable source or from the system. On
 * Linux the path runs from the statm text through ParseStatm, which reads two counts and
 * multiplies the second by the page size. A failure at any step gives nullopt rather than zero.
 */
#include "engine/platform/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace Engine {

namespace {
// Linux and Android both keep the figure in /proc; elsewhere nothing tells it yet.
std::optional<std::int64_t> SystemResidentBytes() {
#if defined(__linux__)
    std::ifstream file("/proc/self/statm");
    if (!file) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // sysconf returns -1 on failure, and ParseStatm turns such a page size into nullopt.
    return ProcessMemory::ParseStatm(text, static_cast<std::int64_t>(sysconf(_SC_PAGESIZE)));
#else
    return std::nullopt;
#endif
}

ProcessMemory::Source& CurrentSource() {
    static ProcessMemory::Source source;
    return source;
}

// One count and the blanks before it; false when there is none.
bool ReadCount(std::string_view& text, std::int64_t& value) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    // from_chars reports an error for missing digits and for numbers too large for 64 bits, so
    // neither passes as a count.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < 0) return false;
    // Moves the caller's view past the digits so the next call continues with the following count.
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}
}  // namespace

std::optional<std::int64_t> ProcessMemory::ResidentBytes() {
    return CurrentSource() ? CurrentSource()() : SystemResidentBytes();
}

std::optional<std::int64_t> ProcessMemory::ParseStatm(std::string_view text, std::int64_t pageSize) {
    std::int64_t size = 0, resident = 0;
    if (pageSize <= 0 || !ReadCount(text, size) || !ReadCount(text, resident)) return std::nullopt;
    // Dividing first avoids overflow in the product below. For "1000 250" and 4096-byte pages the
    // result is 1024000.
    if (resident > INT64_MAX / pageSize) return std::nullopt;
    return resident * pageSize;
}

void ProcessMemory::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace Engine

#pragma once
#include <chrono>
#include <cstdint>

// Unix seconds as a UTC date and time.
class DateTimeExtensions {
public:
    using UtcDateTime = std::chrono::sys_seconds;

    static UtcDateTime FromUnixDate(std::int64_t seconds) { return UtcDateTime{std::chrono::seconds{seconds}}; }
    static UtcDateTime UnixDateToDateTime(std::int64_t seconds) { return FromUnixDate(seconds); }
};

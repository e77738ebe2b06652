#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

namespace Parse::Api::Models {

// A UTC instant with millisecond precision: the protocol's dates carry milliseconds and "Z",
// and a UTC type leaves no room for a local time going out labelled as UTC.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
// A byte array (the protocol's Bytes shape).
using Bytes = std::vector<std::uint8_t>;

}  // namespace Parse::Api::Models

#pragma once

namespace KorVane::Debugging {

// The engine's log types, by value (the backend stores their names).
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

}  // namespace KorVane::Debugging

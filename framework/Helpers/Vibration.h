#pragma once
#include <cstdint>

namespace KorVane::Helpers {

// The device's vibrator; off Android the platform only counts the requests.
class Vibration {
public:
    static void Vibrate(std::int64_t milliseconds = 250);
    // Stops a vibration in progress.
    static void Cancel();
};

}  // namespace KorVane::Helpers

/*
 * Passes vibration requests and cancellation straight to the platform layer and keeps no state of
 * its own.
 */
#include "framework/Helpers/Vibration.h"

#include "engine/platform/Platform.h"

namespace KorVane::Helpers {

void Vibration::Vibrate(std::int64_t milliseconds) { Engine::Platform::Vibrate(milliseconds); }

void Vibration::Cancel() { Engine::Platform::CancelVibration(); }

}  // namespace KorVane::Helpers

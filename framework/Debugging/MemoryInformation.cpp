/*
 * Shows the process's resident memory in the text field of its own object, adding up frame time
 * until the next reading is due.
 */
#include "framework/Debugging/MemoryInformation.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/ui/TextField.h"
#include "framework/Debugging/ProfilerInformation.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(MemoryInformation) {}

std::string MemoryInformation::Format(std::optional<std::int64_t> bytes) {
    std::string out = MEMORY_TEXT;
    // An empty or negative figure becomes "Memory: unknown" rather than a misleading number.
    if (bytes && *bytes >= 0)
        ProfilerInformation::AppendShortened(out, *bytes);
    else
        out += UNKNOWN_TEXT;
    return out;
}

void MemoryInformation::OnStart() { textField_ = Owner().GetComponent<Engine::TextField>(); }

// Reading the figure opens a file, so not every frame.
void MemoryInformation::OnUpdate() {
    // Unscaled time keeps the readings coming while the game's time scale is 0. The sum starts at
    // the full interval, so the first update already reads.
    sinceRefresh_ += Engine::Time::UnscaledDeltaTime();
    if (sinceRefresh_ < REFRESH_INTERVAL) return;
    sinceRefresh_ = 0;
    Engine::TextField* t = textField_.Get();
    if (!t) return;
    std::string text = Format(Engine::ProcessMemory::ResidentBytes());
    if (t->Text != text) t->Text = std::move(text);
}

}  // namespace KorVane::Debugging

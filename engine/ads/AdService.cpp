/*
 * Runs the timed answers and chance draws that the ads ask for. Update feeds unscaled frame time
 * to the clock, which fires the calls queued through After, the answer to Initialize among them.
 */
#include "engine/ads/AdService.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Belongs to the process, not to a world, so a pinned value lasts until it is set to nullopt.
std::optional<bool> debugOverride;
}

AdService& AdService::Current() { return World::Current().System<AdService>(); }

void AdService::Update() { clock_.Advance(Time::UnscaledDeltaTime()); }

void AdService::SetSettings(const AdServiceSettings& settings) {
    settings_ = settings;
    state_ = settings.Seed;
}

void AdService::Initialize(std::function<void(const AdInitializationStatus*)> completion) {
    ++initializeCalls_;
    // Read at the request, so settings changed during the delay do not alter this answer.
    const bool succeeds = settings_.InitializationSucceeds;
    After(settings_.Delay, [this, succeeds, completion = std::move(completion)] {
        if (!succeeds) {
            if (completion) completion(nullptr);
            return;
        }
        initialized_ = true;
        // Lives on the stack, so the pointer is valid only while the completion runs.
        const AdInitializationStatus status;
        if (completion) completion(&status);
    });
}

bool AdService::IsDebugBuild() {
    if (debugOverride) return *debugOverride;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void AdService::SetDebugBuildOverride(std::optional<bool> value) { debugOverride = value; }

bool AdService::Draw(float chance) {
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    // splitmix64: the same sequence everywhere, apart from the game's generator.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 give a value from 0 up to but excluding 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0 < chance;
}

}  // namespace Engine

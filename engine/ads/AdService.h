#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/ads/AdClock.h"
#include "engine/ads/AdServiceSettings.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/EngineSystem.h"

namespace Engine {

// The local stand-in for a mobile ads service (World::Current().System<AdService>()). Nothing
// here reaches a network: loads are filled, shows fail and answers take as long as the
// settings say, and full-screen ads and banners are drawn as labelled placeholders. Every
// answer arrives later on the main thread, in the frame's update phase, on unscaled time.
class AdService : public EngineSystem {
public:
    static AdService& Current();

    int Order() const override { return 45; }
    void Update() override;

    const AdServiceSettings& Settings() const { return settings_; }
    // Also restarts the stand-in's own draws from the settings' seed.
    void SetSettings(const AdServiceSettings& settings);

    // The name the log lines start with.
    static constexpr const char* ProductName() { return "Ad service"; }

    // Answers always come on the main thread here; kept so callers can say what they need.
    void RaiseAdEventsOnMainThread(bool value) { mainThreadEvents_ = value; }
    bool RaisesAdEventsOnMainThread() const { return mainThreadEvents_; }

    // The completion gets a status, or none when initialisation failed.
    void Initialize(std::function<void(const AdInitializationStatus*)> completion);
    bool IsInitialized() const { return initialized_; }
    int InitializeCalls() const { return initializeCalls_; }

    // Whether this build is a debug build (tests pin the answer).
    static bool IsDebugBuild();
    static void SetDebugBuildOverride(std::optional<bool> value);

    // For the ads of the stand-in: a call after `seconds`, and a draw with this chance.
    void After(float seconds, std::function<void()> call) { clock_.After(seconds, std::move(call)); }
    bool Draw(float chance);
    // Every load so far, for tests and the on-screen count.
    int LoadRequests() const { return loadRequests_; }
    void CountLoadRequest() { ++loadRequests_; }

private:
    AdServiceSettings settings_;
    AdClock clock_;
    std::uint64_t state_ = 1;
    bool initialized_ = false;
    bool mainThreadEvents_ = false;
    int initializeCalls_ = 0;
    int loadRequests_ = 0;
};

}  // namespace Engine

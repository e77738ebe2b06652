#pragma once
#include <functional>
#include <memory>

#include "engine/ads/AdClock.h"
#include "engine/ads/ConsentTypes.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace Engine {

class ConsentForm;

// The local stand-in for a consent service (World::Current().System<ConsentService>()). The
// answer a user gave is kept in the preferences, so a later start finds consent obtained.
// Answers arrive later on the main thread, on unscaled time.
class ConsentService : public EngineSystem {
public:
    static constexpr const char* CONSENT_PREFERENCE = "ads_consent_obtained";

    static ConsentService& Current();

    int Order() const override { return 46; }
    void Update() override { clock_.Advance(dt()); }

    const ConsentSettings& Settings() const { return settings_; }
    void SetSettings(const ConsentSettings& settings) { settings_ = settings; }

    // The callback gets an error, or none when the status is known.
    void RequestInfoUpdate(const ConsentRequestParameters& parameters, std::function<void(const FormError*)> done);
    ConsentStatus Status() const { return status_; }
    bool IsConsentFormAvailable() const { return status_ == ConsentStatus::Required; }
    // Consent is settled: not required, or obtained.
    bool CanRequestAds() const { return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained; }
    void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done);
    // The parameters of the last update, for tests.
    const ConsentRequestParameters& LastParameters() const { return last_; }
    int UpdateRequests() const { return updates_; }

    // Raised whenever the status changes.
    Event<ConsentStatus> StatusChanged;

    // The form's side.
    void FormAnswered();
    void After(float seconds, std::function<void()> call) { clock_.After(seconds, std::move(call)); }

private:
    static float dt();
    void SetStatus(ConsentStatus status);

    ConsentSettings settings_;
    AdClock clock_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentRequestParameters last_;
    int updates_ = 0;
};

}  // namespace Engine

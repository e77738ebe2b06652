/*
 * Works out the consent status and hands out forms, each after a delay on the service's clock. The
 * usual order is RequestInfoUpdate, then LoadForm if the status came out as Required, then
 * FormAnswered once the user has chosen.
 */
#include "engine/ads/ConsentService.h"

#include "engine/ads/ConsentForm.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

ConsentService& ConsentService::Current() { return World::Current().System<ConsentService>(); }

float ConsentService::dt() { return Time::UnscaledDeltaTime(); }

void ConsentService::SetStatus(ConsentStatus status) {
    // Listeners hear real changes only: a second update with the same outcome raises nothing.
    if (status == status_) return;
    status_ = status;
    StatusChanged.Invoke(status);
}

void ConsentService::RequestInfoUpdate(const ConsentRequestParameters& parameters,
                                       std::function<void(const FormError*)> done) {
    last_ = parameters;
    ++updates_;
    After(settings_.Delay, [this, parameters, done = std::move(done)] {
        // Settings are read when the answer is due, so changes made during the delay count. A
        // failed update leaves the status as it was.
        if (settings_.UpdateFails) {
            const FormError error{1, "the consent information could not be updated"};
            if (done) done(&error);
            return;
        }
        bool required = settings_.RegionRequiresConsent;
        if (parameters.DebugSettings.Geography == DebugGeography::EEA) required = true;
        if (parameters.DebugSettings.Geography == DebugGeography::NotEEA) required = false;
        // A stored answer matters only where consent is required; elsewhere the status is
        // NotRequired even with the preference at 1.
        if (!required)
            SetStatus(ConsentStatus::NotRequired);
        else if (Preferences::GetInt(CONSENT_PREFERENCE, 0) == 1)
            SetStatus(ConsentStatus::Obtained);
        else
            SetStatus(ConsentStatus::Required);
        if (done) done(nullptr);
    });
}

void ConsentService::LoadForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done) {
    After(settings_.Delay, [this, done = std::move(done)] {
        // Availability is tested after the delay, so a form asked for early still loads if the
        // status has become Required by then.
        if (settings_.FormLoadFails || !IsConsentFormAvailable()) {
            const FormError error{2, "no consent form could be loaded"};
            if (done) done(nullptr, &error);
            return;
        }
        if (done) done(std::make_shared<ConsentForm>(), nullptr);
    });
}

void ConsentService::FormAnswered() {
    Preferences::SetInt(CONSENT_PREFERENCE, 1);
    Preferences::Save();
    SetStatus(ConsentStatus::Obtained);
}

}  // namespace Engine

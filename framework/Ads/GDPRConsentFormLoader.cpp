/*
 * Obtains the user's consent as a chain of callbacks: update the consent information, load the
 * form if consent is required, show it, and handle its dismissal. The loaded form is held in
 * consentForm_ between loading and dismissal. A dismissal with an error leads back to loading,
 * with reloads_ limiting how often.
 */
#include "framework/Ads/GDPRConsentFormLoader.h"

#include "engine/ads/AdService.h"
#include "engine/ads/ConsentForm.h"
#include "engine/ads/ConsentService.h"
#include "framework/Debugging/DebugText.h"

BRAKMOR_REFLECT(GDPRConsentFormLoader) {
    type.Field("AutoShowAfterLoading", &GDPRConsentFormLoader::AutoShowAfterLoading)
        .Field("TestDeviceHashedIds", &GDPRConsentFormLoader::TestDeviceHashedIds);
}

Engine::ConsentRequestParameters GDPRConsentFormLoader::RequestParameters() const {
    Engine::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    // A pretended region and test devices would falsify real users' consent: debug builds only.
    if (Engine::AdService::IsDebugBuild()) {
        parameters.DebugSettings.Geography = Engine::DebugGeography::EEA;
        parameters.DebugSettings.TestDeviceHashedIds = TestDeviceHashedIds;
    }
    return parameters;
}

void GDPRConsentFormLoader::OnStart() {
    const Engine::Ref<GDPRConsentFormLoader> self(this);
    Engine::ConsentService::Current().RequestInfoUpdate(RequestParameters(), [self](const Engine::FormError* error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void GDPRConsentFormLoader::OnConsentInfoUpdated(const Engine::FormError* error) {
    const Engine::ConsentService& consent = Engine::ConsentService::Current();
    // The chain ends here after an error: no form is loaded and this component does not ask again
    // by itself.
    if (error) {
        KorVane::Debugging::DebugText::LogWarning("Consent information could not be updated: " + error->Message);
        return;
    }
    if (consent.Status() == Engine::ConsentStatus::Required && consent.IsConsentFormAvailable()) LoadForm();
}

void GDPRConsentFormLoader::LoadForm() {
    const Engine::Ref<GDPRConsentFormLoader> self(this);
    Engine::ConsentService::Current().LoadForm(
        [self](std::shared_ptr<Engine::ConsentForm> form, const Engine::FormError* error) {
            if (self) self->OnConsentFormLoaded(std::move(form), error);
        });
}

void GDPRConsentFormLoader::OnConsentFormLoaded(std::shared_ptr<Engine::ConsentForm> form,
                                                const Engine::FormError* error) {
    // A failed load also ends the chain quietly; only a failed dismissal leads to another load.
    if (error || !form) return;
    // Stored before the event, so that a listener can already call ShowFormIfNeeded.
    consentForm_ = std::move(form);
    OnFormLoaded.Invoke();
    if (AutoShowAfterLoading) ShowFormIfNeeded();
}

bool GDPRConsentFormLoader::CanShowForm() const {
    // The status is read afresh, since it may have changed after the form was loaded.
    return Engine::ConsentService::Current().Status() == Engine::ConsentStatus::Required && consentForm_;
}

void GDPRConsentFormLoader::ShowFormIfNeeded() {
    if (!CanShowForm()) return;
    const Engine::Ref<GDPRConsentFormLoader> self(this);
    consentForm_->Show([self](const Engine::FormError* error) {
        if (self) self->OnConsentFormDismissed(error);
    });
}

void GDPRConsentFormLoader::OnConsentFormDismissed(const Engine::FormError* error) {
    // A form serves for one showing. Dropping it makes CanShowForm false until another has loaded.
    consentForm_.reset();
    if (!error) {
        reloads_ = 0;
        OnConsentReceived.Invoke();
        return;
    }
    // Bounded: a form that keeps failing must not ask again for ever.
    if (++reloads_ > MAX_FORM_RELOADS) return;
    LoadForm();
}

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ConsentTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {
class ConsentForm;
}

// Runs the consent flow at start: asks whether consent is needed, loads the form and shows
// it. The ads manager requests no ad until this flow has settled consent.
class GDPRConsentFormLoader : public Engine::Component {
    BRAKMOR_REFLECTED(GDPRConsentFormLoader, Engine::Component)

public:
    // A dismissal error loads and shows the form again at most this many times in a row.
    static constexpr int MAX_FORM_RELOADS = 3;

    bool AutoShowAfterLoading = true;
    // Hashed identifiers of test devices; sent, with the debug geography, only in debug builds.
    std::vector<std::string> TestDeviceHashedIds;

    Engine::Event<> OnFormLoaded;
    Engine::Event<> OnConsentReceived;

    void OnStart() override;

    // The parameters the flow sends in this build.
    Engine::ConsentRequestParameters RequestParameters() const;
    bool CanShowForm() const;
    void ShowFormIfNeeded();

private:
    void OnConsentInfoUpdated(const Engine::FormError* error);
    void LoadForm();
    void OnConsentFormLoaded(std::shared_ptr<Engine::ConsentForm> form, const Engine::FormError* error);
    void OnConsentFormDismissed(const Engine::FormError* error);

    std::shared_ptr<Engine::ConsentForm> consentForm_;
    int reloads_ = 0;
};

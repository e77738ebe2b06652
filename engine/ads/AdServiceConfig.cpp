/*
 * Exposes the ad and consent settings as reflected fields and hands them to the two services in
 * OnCreate, so later changes to the fields have no effect.
 */
#include "engine/ads/AdServiceConfig.h"

#include <algorithm>

#include "engine/ads/AdService.h"
#include "engine/ads/ConsentService.h"

namespace Engine {

BRAKMOR_REFLECT(AdServiceConfig) {
    type.Field("InitializationSucceeds", &AdServiceConfig::InitializationSucceeds)
        .Field("Delay", &AdServiceConfig::Delay)
        .Field("Fill", &AdServiceConfig::Fill)
        .Field("ShowFailure", &AdServiceConfig::ShowFailure)
        .Field("Countdown", &AdServiceConfig::Countdown)
        .Field("BannerHeight", &AdServiceConfig::BannerHeight)
        .Field("Seed", &AdServiceConfig::Seed)
        .Field("RegionRequiresConsent", &AdServiceConfig::RegionRequiresConsent);
}

void AdServiceConfig::OnCreate() {
    AdServiceSettings ads;
    ads.InitializationSucceeds = InitializationSucceeds;
    // Values are brought into range on the way: a Delay of -2 becomes 0, and a Fill of 1.5 becomes
    // 1.
    ads.Delay = std::max(0.0f, Delay);
    ads.Fill = std::clamp(Fill, 0.0f, 1.0f);
    ads.ShowFailure = std::clamp(ShowFailure, 0.0f, 1.0f);
    ads.Countdown = std::max(0.0f, Countdown);
    ads.BannerHeight = std::max(0, BannerHeight);
    ads.Seed = static_cast<std::uint32_t>(Seed);
    AdService::Current().SetSettings(ads);
    // Starts from the consent service's present settings, so those without a field here, such as
    // its Delay, are kept.
    ConsentSettings consent = ConsentService::Current().Settings();
    consent.RegionRequiresConsent = RegionRequiresConsent;
    ConsentService::Current().SetSettings(consent);
}

}  // namespace Engine

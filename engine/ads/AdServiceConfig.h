#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

// Scene settings of the ads and consent stand-ins, applied when the object is created.
class AdServiceConfig : public Component {
    BRAKMOR_REFLECTED(AdServiceConfig, Component)
public:
    int ExecutionOrder() const override { return -20; }
    void OnCreate() override;

    bool InitializationSucceeds = true;
    float Delay = 0.5f;
    float Fill = 1;
    float ShowFailure = 0;
    float Countdown = 5;
    std::int32_t BannerHeight = 0;
    std::int32_t Seed = 1;
    bool RegionRequiresConsent = false;
};

}  // namespace Engine

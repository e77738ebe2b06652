#pragma once
#include <string>
#include <vector>

namespace Engine {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Where the consent service pretends the device is, for testing the flow.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    ConsentDebugSettings DebugSettings;
};

struct FormError {
    int Code = 0;
    std::string Message;
};

// How the stand-in's consent service behaves.
struct ConsentSettings {
    // Whether the device's region asks for consent (a debug geography overrides it).
    bool RegionRequiresConsent = false;
    bool UpdateFails = false;
    bool FormLoadFails = false;
    // Seconds (unscaled) until an update or a form load answers.
    float Delay = 0.3f;
};

}  // namespace Engine

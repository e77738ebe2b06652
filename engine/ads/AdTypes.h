#pragma once
#include <string>
#include <vector>

namespace Engine {

// Why a load or a show did not happen.
struct AdError {
    int Code = 0;
    std::string Message;
    std::string ToString() const { return "code " + std::to_string(Code) + ": " + Message; }
};

// What a rewarded ad grants when watched to its end.
struct AdReward {
    std::string Type = "reward";
    double Amount = 1;
};

// Targeting of a load; shared by every load of a caller.
struct AdRequest {
    std::vector<std::string> Keywords;
};

enum class BannerPosition { Top = 0, Bottom = 1 };

// Banner size in screen pixels.
struct BannerSize {
    int Width = 0;
    int Height = 0;
};

// Handed to the initialisation callback when the service came up.
struct AdInitializationStatus {
    bool Ready = true;
};

}  // namespace Engine

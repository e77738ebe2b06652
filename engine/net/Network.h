#pragma once
#include <optional>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device has a network it could reach the internet through. Like the platform
// flag it stands in for, it says nothing about a particular server being reachable.
class Network {
public:
    static NetworkReachability InternetReachability();
    // Tests and headless runs pin the answer; none returns to the real check.
    static void SetReachabilityOverride(std::optional<NetworkReachability> value);
};

}  // namespace Engine

#pragma once
#include <string>

namespace Engine {

// System information about this device, as the backend's device record reports it.
class DeviceInfo {
public:
    // Stable for this machine and user; a digest, so the raw machine id never leaves it.
    static std::string UniqueIdentifier();
    static std::string Name();
    static std::string Model();
    static std::string OperatingSystem();
};

}  // namespace Engine

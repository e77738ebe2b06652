#pragma once
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "framework/Parse/Api/Models/ParseObject.h"

namespace KorVane::Parse {
class IParseGameContext;
}

namespace KorVane::Parse::Classes {

// This installation's record on the server (class "Device").
class Device : public ::Parse::Api::Models::ParseObject {
public:
    std::string DeviceID;
    std::string DeviceName;
    std::string DeviceModel;
    std::string OS;
    std::string AppVersion;
    std::string Language;
    int Level = 0;
    int Wallet = 0;

    std::string_view TypeName() const override { return "Device"; }
    const std::vector<::Parse::Api::Models::FieldInfo<ParseObject>>& Properties() const override;

    // Overwrites the eight properties from the platform, the application and the game.
    void GetLocalDeviceInfo(const IParseGameContext& context);
    // "<version code> (<version text>)", e.g. "42 (1.3.0)".
    static std::string FormatAppVersion(int versionCode, const std::string& version);

    // The stored record, read through the connection manager's client; null for an empty id
    // and on any error.
    static Engine::Task<std::shared_ptr<Device>> LoadDeviceFromServer(std::string objectId);
};

}  // namespace KorVane::Parse::Classes

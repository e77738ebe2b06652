/*
 * Describes a device record, fills it from the running game and loads a stored one by id.
 * GetLocalDeviceInfo only changes the object in memory, while LoadDeviceFromServer goes through
 * the connection manager's client and returns a separate object.
 */
#include "framework/Parse/Classes/Device.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "framework/Parse/Api/Models/Property.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Helpers/DeviceLanguage.h"
#include "framework/Parse/IParseGameContext.h"
#include "framework/Parse/ParseConnectionManager.h"

namespace KorVane::Parse::Classes {

using ::Parse::Api::Models::FieldInfo;
using ::Parse::Api::Models::ParseObject;
using ::Parse::Api::Models::Property;
using ::Parse::Api::Models::WithBase;

// Built on the first call and shared by later ones, with the base properties joined in.
const std::vector<FieldInfo<ParseObject>>& Device::Properties() const {
    static const auto props = WithBase(
        {Property(&Device::DeviceID, "DeviceID", "deviceID"), Property(&Device::DeviceName, "DeviceName", "deviceName"),
         Property(&Device::DeviceModel, "DeviceModel", "deviceModel"), Property(&Device::OS, "OS", "os"),
         Property(&Device::AppVersion, "AppVersion", "appVersion"), Property(&Device::Language, "Language", "language"),
         Property(&Device::Level, "Level", "level"), Property(&Device::Wallet, "Wallet", "wallet")},
        BaseProperties());
    return props;
}

// Code 12 and version "1.3" give "12 (1.3)".
std::string Device::FormatAppVersion(int versionCode, const std::string& version) {
    return std::to_string(versionCode) + " (" + version + ")";
}

// Overwrites all eight fields with a snapshot of the present values; ObjectId is not touched.
void Device::GetLocalDeviceInfo(const IParseGameContext& context) {
    DeviceID = context.DeviceUniqueIdentifier();
    DeviceName = context.DeviceName();
    DeviceModel = context.DeviceModel();
    OS = context.OperatingSystem();
    AppVersion = FormatAppVersion(Engine::Application::VersionCode(), Engine::Application::Version());
    Language = Helpers::DeviceLanguage::Current();
    Level = context.LevelNumber();
    Wallet = context.ScoreWalletBalance();
}

// An empty id gives null before any client is looked up. A missing manager or client throws,
// whereas a failed request gives null, so null alone does not prove that the record is gone.
Engine::Task<std::shared_ptr<Device>> Device::LoadDeviceFromServer(std::string objectId) {
    if (objectId.empty()) co_return nullptr;
    auto* manager = ParseConnectionManager::Find();
    auto* client = manager ? manager->ParseClient() : nullptr;
    if (!client) throw std::logic_error("no ParseClient has been constructed");
    co_return co_await client->GetObjectAsync<Device>(std::move(objectId), false);
}

}  // namespace KorVane::Parse::Classes

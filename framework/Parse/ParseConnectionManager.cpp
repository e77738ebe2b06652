#include "framework/Parse/ParseConnectionManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Debugging/DebugText.h"
#include "framework/Parse/Classes/Log.h"
#include "framework/Parse/FrameworkGameContext.h"

namespace KorVane::Parse {

using DeviceRecord = Classes::Device;

BRAKMOR_REFLECT(ParseConnectionManager) {
    type.Field("UpdateDeviceInfoOnStart", &ParseConnectionManager::UpdateDeviceInfoOnStart)
        .Field("UpdateDeviceInfoOnPause", &ParseConnectionManager::UpdateDeviceInfoOnPause);
}

namespace {
IParseGameContext*& Context() {
    static IParseGameContext* context = nullptr;
    return context;
}

std::optional<ParseSettings>& StoredSettings() {
    static std::optional<ParseSettings> settings;
    return settings;
}

// The debug log's server lines; runs to its end even when the caller has moved on.
Engine::Task<> SendServerLog(Classes::LogType type, std::string text) {
    co_await Classes::Log::CreateNewServerLog(type, std::move(text));
}

// One line for a failed registration: the step and what the server said, never a key or a body.
void LogRegistrationFailure(const char* step, const ::Parse::Api::Models::ParseException& error) {
    const std::string answer =
        error.StatusCode == 0 ? std::string("no answer")
                              : "HTTP " + std::to_string(error.StatusCode) + ", code " + std::to_string(error.Code);
    Engine::Log::Warning(std::string("backend: device registration failed while ") + step + " (" + answer + ")");
}

// Gives the slot back however the holder's routine ends.
struct SlotGuard {
    Helpers::AsyncSemaphore& semaphore;
    ~SlotGuard() { semaphore.Release(); }
};
}  // namespace

ParseConnectionManager* ParseConnectionManager::Find() {
    return Engine::World::Current().FindActive<ParseConnectionManager>();
}

ParseConnectionManager& ParseConnectionManager::Instance() {
    if (auto* found = Find()) return *found;
    auto& object = Engine::World::Current().CreateObject("ParseConnectionManager");
    return *object.AddComponent<ParseConnectionManager>();
}

void ParseConnectionManager::SetGameContext(IParseGameContext* context) { Context() = context; }
// The running framework unless a test or a tool hands in another.
IParseGameContext* ParseConnectionManager::GameContext() {
    return Context() ? Context() : &FrameworkGameContext::Default();
}

void ParseConnectionManager::SetSettings(ParseSettings settings) { StoredSettings() = std::move(settings); }

const ParseSettings& ParseConnectionManager::Settings() {
    if (!StoredSettings()) StoredSettings() = ParseSettings::FromEnvironment();
    return *StoredSettings();
}

void ParseConnectionManager::OnCreate() {
    // The one place where the framework's debug log reaches the backend.
    Debugging::DebugText::ServerWriter = [](Debugging::LogType type, const std::string& text) {
        Engine::Launch(SendServerLog(type, text));
    };
    if (auto* context = GameContext())
        startSubscription_ = context->OnGameStart().SubscribeScoped(
            [this] { Engine::Launch(InitializeWithParseAndRegisterDeviceAsync(), *this); });
}

void ParseConnectionManager::OnDestroy() {
    startSubscription_.Reset();
    Debugging::DebugText::ServerWriter = nullptr;
}

void ParseConnectionManager::OnPause(bool paused) {
    if (paused && UpdateDeviceInfoOnPause) Engine::Launch(UpdateDeviceAsync(), *this);
}

Engine::Task<> ParseConnectionManager::InitializeWithParseAndRegisterDeviceAsync() {
    startSubscription_.Reset();  // the start is handled once
    const auto& s = Settings();
    if (s.Connection.empty() || s.AppId.empty() || s.RestApiKey.empty()) {
        Engine::Log::Warning(
            "no backend is configured (BRAKMOR_PARSE_URL, BRAKMOR_PARSE_APP_ID, BRAKMOR_PARSE_REST_KEY); "
            "this device is not registered");
        co_return;
    }
    Initialize();
    co_await EnsureDeviceIsRegisteredAsync();
}

void ParseConnectionManager::Initialize() {
    const auto& s = Settings();
    parseClient_ = std::make_unique<::Parse::Api::ParseClient>(s.Connection, s.AppId, s.RestApiKey, this);
}

bool ParseConnectionManager::IsPlainObjectId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

Engine::Task<> ParseConnectionManager::EnsureDeviceIsRegisteredAsync() {
    co_await semaphore_.WaitAsync();
    SlotGuard guard{semaphore_};
    try {
        if (!device_ || device_->ObjectId.empty()) co_await RegisterDeviceAsync();
    } catch (const std::exception& e) {
        // Quiet but for one line; the next log line or start tries again.
        Engine::Log::Warning(std::string("backend: device registration failed: ") + e.what());
    }
}

Engine::Task<> ParseConnectionManager::RegisterDeviceAsync() {
    std::string id = Engine::Preferences::GetString(PARSE_DEVICE_ID_KEY, "");
    // A stored value that is not an object id would reshape the request path: start afresh.
    if (!id.empty() && !IsPlainObjectId(id)) id.clear();
    auto* client = parseClient_.get();
    if (!client) {
        // Before the start event: nothing can be sent yet.
        device_ = id.empty() ? std::make_shared<DeviceRecord>() : nullptr;
        Engine::Log::Warning("backend: device registration failed: no connection to the backend yet");
        co_return;
    }
    if (id.empty()) {
        co_await CreateDeviceAsync(*client);
        co_return;
    }
    auto read = co_await client->GetObjectResultAsync<DeviceRecord>(id);
    if (!read.Exception && read.Result) {
        auto device = std::make_shared<DeviceRecord>(std::move(*read.Result));
        device_ = device;
        if (UpdateDeviceInfoOnStart) {
            if (auto* context = GameContext()) device->GetLocalDeviceInfo(*context);
            co_await device->SaveAsync(*client);
        }
        co_return;
    }
    device_ = nullptr;
    // Deleted on the server (as opposed to unreachable): register a new record.
    const bool deleted = read.Exception && read.Exception->StatusCode == 404 && read.Exception->Code == 101;
    if (deleted)
        co_await CreateDeviceAsync(*client);
    else if (read.Exception)
        LogRegistrationFailure("reading the stored record", *read.Exception);
}

Engine::Task<> ParseConnectionManager::CreateDeviceAsync(::Parse::Api::ParseClient& client) {
    auto device = std::make_shared<DeviceRecord>();
    device_ = device;
    if (auto* context = GameContext()) device->GetLocalDeviceInfo(*context);
    const std::string pending = Engine::Preferences::GetString(PARSE_DEVICE_CREATE_PENDING_KEY, "");
    if (!pending.empty() && co_await AdoptUnconfirmedAsync(client, pending) != Lookup::NotFound) co_return;

    // Marked before it is sent, so neither a lost answer nor a quit leads to a second record.
    if (!device->DeviceID.empty()) MarkCreatePending(device->DeviceID);
    auto created = co_await client.CreateObjectResultAsync(*device);
    if (!created.Exception) {
        StoreDeviceId(device->ObjectId);
        co_return;
    }
    // Any answer, even an error, means nothing was stored; without one the mark stays.
    if (created.Exception->StatusCode != 0) MarkCreatePending("");
    LogRegistrationFailure("creating the record", *created.Exception);
}

Engine::Task<ParseConnectionManager::Lookup> ParseConnectionManager::AdoptUnconfirmedAsync(
    ::Parse::Api::ParseClient& client, std::string deviceId) {
    // The newest record of this device, should the server hold several.
    ::Parse::Api::JsonNode where = ::Parse::Api::JsonNode::object();
    where["deviceID"] = std::move(deviceId);
    std::optional<std::string> newestFirst = "-createdAt";
    auto query = client.GetObjectsAsync<DeviceRecord>(std::move(where), std::nullopt, std::move(newestFirst), 1, 0);
    auto found = co_await std::move(query);
    if (found.Exception && found.Exception->StatusCode == 0) {
        LogRegistrationFailure("looking up an unconfirmed create", *found.Exception);
        co_return Lookup::NoAnswer;
    }
    // A server that answers but will not search is given a create: a second record is the
    // lesser harm than none.
    if (found.Exception || !found.Results || found.Results->empty()) co_return Lookup::NotFound;
    auto device = std::make_shared<DeviceRecord>(std::move(found.Results->front()));
    device_ = device;
    StoreDeviceId(device->ObjectId);
    if (UpdateDeviceInfoOnStart) {
        if (auto* context = GameContext()) device->GetLocalDeviceInfo(*context);
        co_await device->SaveAsync(client);
    }
    co_return Lookup::Adopted;
}

void ParseConnectionManager::StoreDeviceId(const std::string& id) {
    Engine::Preferences::SetString(PARSE_DEVICE_ID_KEY, id);
    Engine::Preferences::DeleteKey(PARSE_DEVICE_CREATE_PENDING_KEY);
    Engine::Preferences::Save();
}

void ParseConnectionManager::MarkCreatePending(const std::string& deviceId) {
    if (deviceId.empty())
        Engine::Preferences::DeleteKey(PARSE_DEVICE_CREATE_PENDING_KEY);
    else
        Engine::Preferences::SetString(PARSE_DEVICE_CREATE_PENDING_KEY, deviceId);
    Engine::Preferences::Save();
}

Engine::Task<> ParseConnectionManager::UpdateDeviceAsync() {
    co_await semaphore_.WaitAsync();
    SlotGuard guard{semaphore_};
    try {
        auto device = device_;
        auto* client = parseClient_.get();
        if (!device || !client) co_return;
        // A record never created goes the registration's way, which remembers its id.
        if (device->ObjectId.empty()) {
            co_await CreateDeviceAsync(*client);
            co_return;
        }
        if (auto* context = GameContext()) device->GetLocalDeviceInfo(*context);
        co_await device->SaveAsync(*client);
    } catch (const std::exception&) {}
}

}  // namespace KorVane::Parse

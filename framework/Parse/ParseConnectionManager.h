#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Classes/Device.h"
#include "framework/Parse/Helpers/AsyncSemaphore.h"
#include "framework/Parse/IParseGameContext.h"
#include "framework/Parse/ParseSettings.h"

namespace KorVane::Parse {

// The game's link to the backend: at the game's start it creates the one ParseClient of the
// run and makes sure this installation is registered as a Device record, whose id is kept in
// the stored preference "parse_device_id"; it refreshes the record when the application is
// paused. Registration and the pause update share a one-slot semaphore, so one runs at a time.
class ParseConnectionManager : public Engine::Component {
    BRAKMOR_REFLECTED(ParseConnectionManager, Engine::Component)
public:
    static constexpr const char* PARSE_DEVICE_ID_KEY = "parse_device_id";
    // The deviceID of a create whose answer never came (the server may have stored it); the
    // next registration looks that record up before it creates another.
    static constexpr const char* PARSE_DEVICE_CREATE_PENDING_KEY = "parse_device_create_pending";

    // "Shall device info be updated on app start? (will cause server traffic)"
    bool UpdateDeviceInfoOnStart = true;
    // "Shall device info be updated when app is paused? (will cause server traffic)"
    bool UpdateDeviceInfoOnPause = true;

    int ExecutionOrder() const override { return -10; }
    bool AllowsMultiple() const override { return false; }

    // The active manager, or a new one on its own scene object.
    static ParseConnectionManager& Instance();
    static ParseConnectionManager* Find();

    // The framework's own context unless another is handed in (tests).
    static void SetGameContext(IParseGameContext* context);
    static IParseGameContext* GameContext();
    static void SetSettings(ParseSettings settings);
    static const ParseSettings& Settings();

    // The client of the run (none before the start event); the manager's own requests and
    // the records it stores go through it.
    ::Parse::Api::ParseClient* ParseClient() const { return parseClient_.get(); }
    std::shared_ptr<Classes::Device> Device() const { return device_; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

    Engine::Task<> InitializeWithParseAndRegisterDeviceAsync();
    // Throws when a setting is empty; then no client exists for the run.
    void Initialize();
    Engine::Task<> EnsureDeviceIsRegisteredAsync();
    Engine::Task<> UpdateDeviceAsync();

    // An object id as the server makes them (letters and digits only).
    static bool IsPlainObjectId(std::string_view id);

private:
    Engine::Task<> RegisterDeviceAsync();
    Engine::Task<> CreateDeviceAsync(::Parse::Api::ParseClient& client);
    enum class Lookup { Adopted, NotFound, NoAnswer };
    // Takes over the record that an unconfirmed create stored, when the server has one.
    Engine::Task<Lookup> AdoptUnconfirmedAsync(::Parse::Api::ParseClient& client, std::string deviceId);
    // Also ends an unconfirmed create: its record is known now, or none was stored.
    void StoreDeviceId(const std::string& id);
    static void MarkCreatePending(const std::string& deviceId);

    std::unique_ptr<::Parse::Api::ParseClient> parseClient_;
    std::shared_ptr<Classes::Device> device_;
    Helpers::AsyncSemaphore semaphore_{1};
    Engine::Subscription startSubscription_;
};

}  // namespace KorVane::Parse

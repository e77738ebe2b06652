/*
 * Turns a debug-log line into a server record that points to this installation's device.
 * CreateNewServerLog registers the device, builds the record and then saves it through the
 * manager's client. The constructor reads the device at that very moment, so registration has to
 * come first for the link to be set.
 */
#include "framework/Parse/Classes/Log.h"

#include <stdexcept>

#include "framework/Parse/Api/Models/Property.h"
#include "framework/Parse/ParseConnectionManager.h"

namespace KorVane::Parse::Classes {

using ::Parse::Api::Models::FieldInfo;
using ::Parse::Api::Models::ParseObject;
using ::Parse::Api::Models::Property;
using ::Parse::Api::Models::WithBase;

Log::Log(LogType logType, std::string message)
    : Type(LogTypeName(logType)), Message(std::move(message)), Device(ParseConnectionManager::Instance().Device()) {}

const std::vector<FieldInfo<ParseObject>>& Log::Properties() const {
    static const auto props =
        WithBase({Property(&Log::Type, "Type", "type"), Property(&Log::Message, "Message", "message"),
                  Property(&Log::Device, "Device", "device")},
                 BaseProperties());
    return props;
}

const char* Log::LogTypeName(LogType logType) {
    switch (logType) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it counts
    // as a plain log.
    return "Log";
}

// The message is taken by value so that it lives in the coroutine frame across the suspensions.
Engine::Task<std::shared_ptr<Log>> Log::CreateNewServerLog(LogType logType, std::string message) {
    co_await ParseConnectionManager::Instance().EnsureDeviceIsRegisteredAsync();
    auto log = std::make_shared<Log>(logType, std::move(message));
    // Looked up again: the manager may have gone while the registration ran.
    auto* manager = ParseConnectionManager::Find();
    auto* client = manager ? manager->ParseClient() : nullptr;
    if (!client) throw std::logic_error("no ParseClient has been constructed");
    co_await log->SaveAsync(*client);
    co_return log;
}

}  // namespace KorVane::Parse::Classes

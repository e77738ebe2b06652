#pragma once
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "framework/Parse/Api/Models/ParseObject.h"
#include "framework/Debugging/LogType.h"
#include "framework/Parse/Classes/Device.h"

namespace KorVane::Parse::Classes {

using LogType = Debugging::LogType;

// A debug-log line stored on the server (class "Log"), pointing to this installation.
class Log : public ::Parse::Api::Models::ParseObject {
public:
    std::string Type;
    std::string Message;
    std::shared_ptr<Classes::Device> Device;

    Log() = default;
    // Takes the connection manager's current device record (none when not registered).
    Log(LogType logType, std::string message);

    std::string_view TypeName() const override { return "Log"; }
    const std::vector<::Parse::Api::Models::FieldInfo<ParseObject>>& Properties() const override;

    static const char* LogTypeName(LogType logType);
    // Registers the device first when needed, then creates the record through the connection
    // manager's client. The debug log starts it without waiting; a failed save leaves the
    // returned record without id.
    static Engine::Task<std::shared_ptr<Log>> CreateNewServerLog(LogType logType, std::string message);
};

}  // namespace KorVane::Parse::Classes

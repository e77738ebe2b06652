/*
 * Declares a log with two halves: static calls that work from anywhere, and a component that
 * stores the lines and ages them. The static half finds the component through instance and the
 * backend through ServerWriter, and either may be empty. Lines stay in order of arrival, and the
 * front of messages is what the overlay shows. Logging only queues a line and sets mustRefresh;
 * the visible text changes in the next OnUpdate.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "framework/Debugging/LogType.h"

namespace Engine {
class SceneNode;
class SceneObject;
class TextField;
}  // namespace Engine

namespace KorVane::Debugging {

// The game's log: timed lines on an on-screen overlay, the engine console, and (per call)
// the backend's log records. Every logging operation may be called without an overlay.
class DebugText : public Engine::Component {
    BRAKMOR_REFLECTED(DebugText, Engine::Component)

public:
    struct DebugMessage {
        std::string message;
        // Time left, counted down by unscaled time, so slowing the game down does not keep a line
        // longer. The line is removed at zero or below.
        float timer = 0;
    };
    struct DebugMessage3D : DebugMessage {
        Engine::Ref<Engine::SceneObject> transform;  // the node to follow, through its object
        // The point the caller gave or, for a line on a node, where that node was when the line
        // was logged.
        Engine::Vector3 pos;
        // Empty when the caller of a two-text form gave none, or when the log type has no default
        // colour.
        std::optional<Engine::Color> color;
    };

    // Taken from the front, so the oldest lines show first and newer ones move up as those expire.
    // Together with the waiting limit this caps messages at 50 + 200 = 250.
    static constexpr int MAX_MESSAGES_TO_DISPLAY = 50;
    // Lines beyond the shown ones wait; past this many waiting lines the oldest are dropped.
    static constexpr int MAX_MESSAGES_WAITING = 200;
    // Runs from the moment a line is among the shown ones, not from the call.
    static constexpr float DEFAULT_DURATION_TO_DISPLAY_MESSAGE = 7.0f;
    static constexpr bool DEFAULT_LOG_TO_CONSOLE = true;
    static constexpr bool DEFAULT_LOG_TO_SERVER = false;
    // Compared with the number behind the LogType: a type with a higher value stays off the
    // overlay.
    static constexpr int LOG_LEVEL = 3;

    // Hands a line marked for the server to the backend (log type, text without colour tags).
    // Empty until the backend client installs its writer.
    using ServerLogWriter = std::function<void(LogType, const std::string&)>;
    // Static, so it outlives any overlay: whatever the writer captures has to live until the
    // writer is replaced or emptied.
    static inline ServerLogWriter ServerWriter;

    // Read it through Get() and check for null, as the static methods do, since there may be no
    // overlay.
    static inline Engine::Ref<DebugText> instance;

    // Off: OnCreate deactivates the object and new lines are not queued, while the console and the
    // server still get theirs.
    bool debugLogEnabled = true;
    // Off: no line goes to the server, whatever the caller asks.
    bool serverLogEnabled = true;

    // rawMessage is for the server, formattedMessage for the overlay and the console. A second
    // string selects this form, a number the one below.
    static void Log(const std::string& rawMessage, const std::string& formattedMessage,
                    float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE, LogType logType = LogType::Log,
                    bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    // Uses one text for every target, so colour tags written into the message reach the server
    // too.
    static void Log(const std::string& message, float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE,
                    LogType logType = LogType::Log, bool logToConsole = DEFAULT_LOG_TO_CONSOLE,
                    bool logToServer = DEFAULT_LOG_TO_SERVER);
    // The default times grow with severity: 7 for a plain line, 14 for a warning, 21 for an error.
    static void LogWarning(const std::string& message, float duration = 14, bool logToConsole = DEFAULT_LOG_TO_CONSOLE,
                           bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogError(const std::string& message, float duration = 21, bool logToConsole = DEFAULT_LOG_TO_CONSOLE,
                         bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogSuccess(const std::string& message, float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE,
                           bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);

    // World-anchored lines: they age and expire; nothing draws them in the running game.
    static void Log3D(Engine::Vector3 pos, const std::string& rawMessage, const std::string& formattedMessage,
                      std::optional<Engine::Color> color = std::nullopt,
                      float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE, LogType logType = LogType::Log,
                      bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    // The node is used during the call alone; afterwards the line holds a Ref to its object, not
    // the node reference.
    static void Log3D(Engine::SceneNode& transform, const std::string& rawMessage, const std::string& formattedMessage,
                      std::optional<Engine::Color> color = std::nullopt,
                      float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE, LogType logType = LogType::Log,
                      bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    // Without a colour: red for errors, yellow for warnings, white for plain lines.
    static void Log3D(Engine::Vector3 pos, const std::string& message,
                      std::optional<Engine::Color> color = std::nullopt,
                      float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE, LogType logType = LogType::Log,
                      bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void Log3D(Engine::SceneNode& transform, const std::string& message,
                      std::optional<Engine::Color> color = std::nullopt,
                      float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE, LogType logType = LogType::Log,
                      bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogWarning3D(Engine::Vector3 pos, const std::string& message, float duration = 14,
                             bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogWarning3D(Engine::SceneNode& transform, const std::string& message, float duration = 14,
                             bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogError3D(Engine::Vector3 pos, const std::string& message, float duration = 21,
                           bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogError3D(Engine::SceneNode& transform, const std::string& message, float duration = 21,
                           bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogSuccess3D(Engine::Vector3 pos, const std::string& message,
                             float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE,
                             bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);
    static void LogSuccess3D(Engine::SceneNode& transform, const std::string& message,
                             float duration = DEFAULT_DURATION_TO_DISPLAY_MESSAGE,
                             bool logToConsole = DEFAULT_LOG_TO_CONSOLE, bool logToServer = DEFAULT_LOG_TO_SERVER);

    // Refers to the live list, which logging and OnUpdate both change, so do not keep iterators or
    // references to its lines across either.
    const std::vector<DebugMessage>& Messages() const { return messages; }
    const std::vector<DebugMessage3D>& Messages3D() const { return messages3d; }

    // Looks for the text field on its own object, so the field has to be there by then. Without it
    // lines still queue and expire, but no text is written.
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Takes the line by value so that it can be moved into the list without another copy.
    static void Log3DCore(DebugMessage3D line, const std::string& formattedMessage, LogType logType, bool logToConsole,
                          bool logToServer);
    static void ToConsoleAndServer(const std::string& rawMessage, const std::string& formattedMessage, LogType logType,
                                   bool logToConsole, bool logToServer);
    static DebugText* ActiveOverlay();
    // The one place where messages grows, which is why the limit on waiting lines is enforced
    // here.
    void Append(DebugMessage message);
    void Refresh();

    Engine::Ref<Engine::TextField> textField;
    std::vector<DebugMessage> messages;
    std::vector<DebugMessage3D> messages3d;
    // Lets many lines logged in one frame share a single rebuild of the text.
    bool mustRefresh = false;
    bool droppingWaitingLines = false;
    // A member rather than a local, so that its reserved memory can serve one rebuild after
    // another.
    std::string stringBuilder;
};

}  // namespace KorVane::Debugging

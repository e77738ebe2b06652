/*
 * Sends log lines to up to three places: the on-screen text, the engine console and a server
 * writer. The short static forms add colour tags or a default colour and end in the full Log or in
 * Log3DCore, which queue the line on the overlay, if one is active, and then call
 * ToConsoleAndServer. OnUpdate ages the queued lines, removes the expired ones and calls Refresh
 * when mustRefresh is set. OnCreate has to run before a line can reach an overlay; the other two
 * places do not need one.
 */
#include "framework/Debugging/DebugText.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextField.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(DebugText) {
    type.Field("debugLogEnabled", &DebugText::debugLogEnabled);
    type.Field("serverLogEnabled", &DebugText::serverLogEnabled);
}

namespace {

// The tags go into the formatted text alone; callers pass the plain message beside it for the
// server.
std::string Tagged(const char* color, const std::string& message) {
    return std::string("<color=") + color + ">" + message + "</color>";
}

constexpr Engine::Color YELLOW{1, 235 / 255.0f, 4 / 255.0f, 1};

std::optional<Engine::Color> DefaultColor(LogType logType) {
    switch (logType) {
        case LogType::Error: return Engine::Color{1, 0, 0, 1};
        case LogType::Warning: return YELLOW;
        case LogType::Log: return Engine::Color{1, 1, 1, 1};
        default: return std::nullopt;
    }
}

DebugText::DebugMessage3D At(Engine::Vector3 pos, const std::string& text, float duration,
                             std::optional<Engine::Color> color) {
    DebugText::DebugMessage3D line;
    line.message = text;
    line.timer = duration;
    line.pos = pos;
    line.color = color;
    return line;
}

// Takes the node's position at the moment of the call; ageing does not touch pos, so it stays at
// that value while transform still leads to the object.
DebugText::DebugMessage3D On(Engine::SceneNode& node, const std::string& text, float duration,
                             std::optional<Engine::Color> color) {
    DebugText::DebugMessage3D line = At(node.Position(), text, duration, color);
    line.transform = &node.Owner();
    return line;
}

}  // namespace

void DebugText::OnCreate() {
    // The overlay created last wins: it replaces an earlier one as the target of the static
    // methods.
    instance = this;
    textField = Owner().GetComponent<Engine::TextField>();
    messages.reserve(16);
    messages3d.reserve(16);
    stringBuilder.reserve(1024);
    // Done after instance is set, so a disabled overlay can still be asked for its
    // serverLogEnabled.
    if (!debugLogEnabled) Owner().SetActive(false);
}

// Checks the flag on every call, so switching debugLogEnabled takes effect with the next line.
DebugText* DebugText::ActiveOverlay() {
    DebugText* overlay = instance.Get();
    return overlay && overlay->debugLogEnabled ? overlay : nullptr;
}

void DebugText::Log(const std::string& rawMessage, const std::string& formattedMessage, float duration, LogType logType,
                    bool logToConsole, bool logToServer) {
    // The level filters the overlay alone; a line above it still goes to the console and the
    // server.
    if (static_cast<int>(logType) <= LOG_LEVEL)
        if (DebugText* overlay = ActiveOverlay()) overlay->Append({formattedMessage, duration});
    ToConsoleAndServer(rawMessage, formattedMessage, logType, logToConsole, logToServer);
}

void DebugText::Log(const std::string& message, float duration, LogType logType, bool logToConsole, bool logToServer) {
    Log(message, message, duration, logType, logToConsole, logToServer);
}

void DebugText::LogWarning(const std::string& message, float duration, bool logToConsole, bool logToServer) {
    Log(message, Tagged("yellow", message), duration, LogType::Warning, logToConsole, logToServer);
}

void DebugText::LogError(const std::string& message, float duration, bool logToConsole, bool logToServer) {
    Log(message, Tagged("red", message), duration, LogType::Error, logToConsole, logToServer);
}

// Success goes out as a plain Log, so the console prints it as Info and only the green sets it
// apart.
void DebugText::LogSuccess(const std::string& message, float duration, bool logToConsole, bool logToServer) {
    Log(message, Tagged("green", message), duration, LogType::Log, logToConsole, logToServer);
}

void DebugText::Log3D(Engine::Vector3 pos, const std::string& rawMessage, const std::string& formattedMessage,
                      std::optional<Engine::Color> color, float duration, LogType logType, bool logToConsole,
                      bool logToServer) {
    // The stored line keeps the raw text, with its colour as a separate value; the formatted text
    // is for the console.
    Log3DCore(At(pos, rawMessage, duration, color), formattedMessage, logType, logToConsole, logToServer);
}

void DebugText::Log3D(Engine::SceneNode& transform, const std::string& rawMessage, const std::string& formattedMessage,
                      std::optional<Engine::Color> color, float duration, LogType logType, bool logToConsole,
                      bool logToServer) {
    Log3DCore(On(transform, rawMessage, duration, color), formattedMessage, logType, logToConsole, logToServer);
}

void DebugText::Log3D(Engine::Vector3 pos, const std::string& message, std::optional<Engine::Color> color,
                      float duration, LogType logType, bool logToConsole, bool logToServer) {
    // The caller's colour wins over the default one. The message serves as both texts, so no tags
    // are added.
    Log3D(pos, message, message, color ? color : DefaultColor(logType), duration, logType, logToConsole, logToServer);
}

void DebugText::Log3D(Engine::SceneNode& transform, const std::string& message, std::optional<Engine::Color> color,
                      float duration, LogType logType, bool logToConsole, bool logToServer) {
    Log3D(transform, message, message, color ? color : DefaultColor(logType), duration, logType, logToConsole,
          logToServer);
}

void DebugText::LogWarning3D(Engine::Vector3 pos, const std::string& message, float duration, bool logToConsole,
                             bool logToServer) {
    Log3D(pos, message, Tagged("yellow", message), YELLOW, duration, LogType::Warning, logToConsole, logToServer);
}

void DebugText::LogWarning3D(Engine::SceneNode& transform, const std::string& message, float duration,
                             bool logToConsole, bool logToServer) {
    Log3D(transform, message, Tagged("yellow", message), YELLOW, duration, LogType::Warning, logToConsole,
          logToServer);
}

void DebugText::LogError3D(Engine::Vector3 pos, const std::string& message, float duration, bool logToConsole,
                           bool logToServer) {
    Log3D(pos, message, Tagged("red", message), Engine::Color{1, 0, 0, 1}, duration, LogType::Error, logToConsole,
          logToServer);
}

void DebugText::LogError3D(Engine::SceneNode& transform, const std::string& message, float duration, bool logToConsole,
                           bool logToServer) {
    Log3D(transform, message, Tagged("red", message), Engine::Color{1, 0, 0, 1}, duration, LogType::Error, logToConsole,
          logToServer);
}

void DebugText::LogSuccess3D(Engine::Vector3 pos, const std::string& message, float duration, bool logToConsole,
                             bool logToServer) {
    Log3D(pos, message, Tagged("green", message), Engine::Color{0, 1, 0, 1}, duration, LogType::Log, logToConsole,
          logToServer);
}

void DebugText::LogSuccess3D(Engine::SceneNode& transform, const std::string& message, float duration,
                             bool logToConsole, bool logToServer) {
    Log3D(transform, message, Tagged("green", message), Engine::Color{0, 1, 0, 1}, duration, LogType::Log, logToConsole,
          logToServer);
}

void DebugText::Log3DCore(DebugMessage3D line, const std::string& formattedMessage, LogType logType, bool logToConsole,
                          bool logToServer) {
    // Copied first, because the move below takes the text out of line and the server step still
    // needs it.
    const std::string raw = line.message;
    if (DebugText* overlay = ActiveOverlay()) {
        overlay->messages3d.push_back(std::move(line));
        overlay->mustRefresh = true;
    }
    ToConsoleAndServer(raw, formattedMessage, logType, logToConsole, logToServer);
}

void DebugText::ToConsoleAndServer(const std::string& rawMessage, const std::string& formattedMessage, LogType logType,
                                   bool logToConsole, bool logToServer) {
    if (logToConsole) {
        switch (logType) {
            case LogType::Warning: Engine::Log::Warning(formattedMessage); break;
            case LogType::Error: Engine::Log::Error(formattedMessage); break;
            default: Engine::Log::Info(formattedMessage); break;
        }
    }
    if (!logToServer) return;
    // Without an overlay there is no switch to ask, so the line goes on to the writer.
    if (const DebugText* overlay = instance.Get(); overlay && !overlay->serverLogEnabled) return;
    // Calling an empty std::function throws, so the line is dropped here while no writer is
    // installed.
    if (ServerWriter) ServerWriter(logType, rawMessage);
}

void DebugText::Append(DebugMessage message) {
    messages.push_back(std::move(message));
    mustRefresh = true;
    // A flood must not grow without bound: drop the oldest waiting lines, warning once.
    const int waiting = static_cast<int>(messages.size()) - MAX_MESSAGES_TO_DISPLAY;
    if (waiting > MAX_MESSAGES_WAITING) {
        const auto first = messages.begin() + MAX_MESSAGES_TO_DISPLAY;
        messages.erase(first, first + (waiting - MAX_MESSAGES_WAITING));
        // Goes straight to the engine's log: a call to Log would enter Append again from inside
        // itself.
        if (!droppingWaitingLines)
            Engine::Log::Warning("DebugText: too many waiting lines, the oldest waiting ones are dropped");
        droppingWaitingLines = true;
    }
}

void DebugText::OnUpdate() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    // Waiting lines do not age, so each has its full time left when it moves up into the shown
    // range.
    const int shown = std::min(static_cast<int>(messages.size()), MAX_MESSAGES_TO_DISPLAY);
    // Runs backwards so that an erase shifts only lines already handled. A waiting line that moves
    // up lands behind i and starts ageing in the next frame.
    for (int i = shown - 1; i >= 0; --i) {
        DebugMessage& line = messages[static_cast<size_t>(i)];
        line.timer -= dt;
        if (line.timer <= 0) {
            messages.erase(messages.begin() + i);
            mustRefresh = true;
        }
    }
    // The warning is armed again once no line waits, so one long flood gives one warning.
    if (static_cast<int>(messages.size()) <= MAX_MESSAGES_TO_DISPLAY) droppingWaitingLines = false;
    // These lines have no display limit, so they all age from the start.
    for (int i = static_cast<int>(messages3d.size()) - 1; i >= 0; --i) {
        DebugMessage3D& line = messages3d[static_cast<size_t>(i)];
        line.timer -= dt;
        if (line.timer <= 0) messages3d.erase(messages3d.begin() + i);
    }
    // Comes last so that the text already lacks the lines that expired in this frame.
    if (mustRefresh) Refresh();
}

void DebugText::Refresh() {
    stringBuilder.clear();
    const int shown = std::min(static_cast<int>(messages.size()), MAX_MESSAGES_TO_DISPLAY);
    for (int i = 0; i < shown; ++i) {
        if (i > 0) stringBuilder += '\n';
        stringBuilder += messages[static_cast<size_t>(i)].message;
    }
    if (Engine::TextField* text = textField.Get()) text->Text = stringBuilder;
    // Cleared even without a text field, or the text would be rebuilt every frame for nothing.
    mustRefresh = false;
}

}  // namespace KorVane::Debugging

#pragma once
#include <string>

#include "framework/Debugging/LogType.h"
#include "framework/Behaviour/Executable/Executable.h"

namespace KorVane::Behaviour {

// Prints Message through the debug text for 7 s, to the console, not to the server.
class PrintDebugText : public Executable {
    BRAKMOR_REFLECTED(PrintDebugText, Executable)

public:
    std::string Message = "Your message goes here...";
    Debugging::LogType MsgType = Debugging::LogType::Log;

    void Activate() override;
};

}  // namespace KorVane::Behaviour

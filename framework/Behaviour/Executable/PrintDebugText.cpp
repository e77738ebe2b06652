/*
 * Message and MsgType are read at each activation, so a change shows up in the next print.
 */
#include "framework/Behaviour/Executable/PrintDebugText.h"

#include "framework/Debugging/DebugText.h"

namespace KorVane::Behaviour {

BRAKMOR_REFLECT(PrintDebugText) {
    type.Field("Message", &PrintDebugText::Message).Field("MsgType", &PrintDebugText::MsgType);
}

void PrintDebugText::Activate() { Debugging::DebugText::Log(Message, 7, MsgType, true, false); }

}  // namespace KorVane::Behaviour

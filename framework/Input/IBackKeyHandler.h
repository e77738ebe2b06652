#pragma once

namespace KorVane::Input {

// The menu stack takes the back key through this. BackPressed hands the key to the top
// menu; false when nothing could take it (the application then quits). A stack whose top
// entry is gone drops that entry rather than report false.
class IBackKeyHandler {
public:
    virtual ~IBackKeyHandler() = default;
    virtual bool BackPressed() = 0;
};

}  // namespace KorVane::Input

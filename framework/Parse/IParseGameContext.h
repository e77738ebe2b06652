#pragma once
#include <string>

#include "engine/core/Event.h"

namespace KorVane::Parse {

// What the connection manager needs from the rest of the game: the start event, the values
// of the device record that the game owns, and the platform's device texts.
class IParseGameContext {
public:
    virtual ~IParseGameContext() = default;
    // Raised once the terms are accepted and the game starts.
    virtual Engine::Event<>& OnGameStart() = 0;
    virtual int LevelNumber() const = 0;
    // Balance of wallet 0 (the score).
    virtual int ScoreWalletBalance() const = 0;
    virtual std::string DeviceUniqueIdentifier() const = 0;
    virtual std::string DeviceName() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
};

}  // namespace KorVane::Parse

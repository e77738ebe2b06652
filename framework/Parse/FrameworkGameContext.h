#pragma once
#include "framework/Parse/IParseGameContext.h"

namespace KorVane::Parse {

// The connection manager's view of the running game: the game manager's start event and
// level number, wallet 0's balance, and the platform's device information.
class FrameworkGameContext : public IParseGameContext {
public:
    Engine::Event<>& OnGameStart() override;
    int LevelNumber() const override;
    int ScoreWalletBalance() const override;
    std::string DeviceUniqueIdentifier() const override;
    std::string DeviceName() const override;
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;

    // The context used when nothing else was handed in.
    static FrameworkGameContext& Default();

private:
    Engine::Event<> never_;  // stands in while no game manager exists
};

}  // namespace KorVane::Parse

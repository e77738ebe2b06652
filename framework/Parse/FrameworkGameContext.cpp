/*
 * Answers questions about the running game by looking up the game and wallet managers on each call
 * and by forwarding to the platform's device information. No manager pointer is kept, so one that
 * appears or goes later is noticed, and each of these lookups has a fallback for a missing
 * manager.
 */
#include "framework/Parse/FrameworkGameContext.h"

#include "engine/platform/DeviceInfo.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Wallet/Wallet.h"
#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Parse {

Engine::Event<>& FrameworkGameContext::OnGameStart() {
    // The game manager comes up after the connection manager; the lookup finds it all the same.
    if (auto* manager = Gameplay::GameManager::Instance()) return manager->OnGameStart;
    // A member rather than a local, because the caller receives a reference to it.
    return never_;
}

int FrameworkGameContext::LevelNumber() const {
    const auto* manager = Gameplay::GameManager::Instance();
    return manager ? manager->LevelNumber() : 1;
}

int FrameworkGameContext::ScoreWalletBalance() const {
    auto* wallets = Wallet::WalletsManager::Instance();
    const auto* score = wallets ? wallets->GetWallet(0) : nullptr;
    return score ? score->ActualAmount() : 0;
}

std::string FrameworkGameContext::DeviceUniqueIdentifier() const { return Engine::DeviceInfo::UniqueIdentifier(); }
std::string FrameworkGameContext::DeviceName() const { return Engine::DeviceInfo::Name(); }
std::string FrameworkGameContext::DeviceModel() const { return Engine::DeviceInfo::Model(); }
std::string FrameworkGameContext::OperatingSystem() const { return Engine::DeviceInfo::OperatingSystem(); }

FrameworkGameContext& FrameworkGameContext::Default() {
    // Constructed on first use, so it does not depend on the order of static initialization.
    static FrameworkGameContext context;
    return context;
}

}  // namespace KorVane::Parse

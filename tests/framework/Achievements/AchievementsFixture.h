#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/Achievements/AchievementDefinition.h"
#include "framework/Achievements/AchievementsManager.h"
#include "framework/Wallet/Currency.h"
#include "framework/Wallet/WalletsManager.h"
#include "tests/framework/Helpers/TempDataFolder.h"

namespace KorVane::Tests {

// A fresh world and data folder, a Coins currency and definitions with goals 10, 50, 100
// and rewards 5, 20, 50.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<Achievements::AchievementDefinition> Definition(const std::string& name);
    // The manager as a scene holds it: the list is set before its creation loads the file.
    Achievements::AchievementsManager* MakeManager(int achievements, bool withWallet = true);
    // Frames of `delta` seconds.
    void Step(int frames, float delta = 0.05f);
    std::int32_t Coins() const;

    static std::string Le(std::int32_t v);
    // The file as the manager writes it: version word, count, then the records.
    static std::string File(const std::vector<std::string>& records);
    static std::string Record(std::int32_t progress, std::uint8_t state, std::uint8_t badge);

    TempDataFolder folder;
    Engine::World& world = Engine::World::Current();
    std::shared_ptr<Wallet::Currency> coins;
    std::vector<std::shared_ptr<Achievements::AchievementDefinition>> definitions;
    Wallet::WalletsManager* wallets = nullptr;
};

}  // namespace KorVane::Tests

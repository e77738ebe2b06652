/*
 * Sets up worlds with a wallets manager and an achievements manager, and builds the exact bytes
 * expected in their save files. MakeManager fills both lists between BeginConstruction and
 * EndConstruction, so the managers start with their data in place. Step then moves the world on
 * and Coins reads what has been paid. Le, Record and File compose the bytes from the smallest
 * piece up.
 */
#include "tests/framework/Achievements/AchievementsFixture.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::Tests {

void AchievementsTest::SetUp() {
    Engine::World::Reset();
    Engine::Application::SetScreenSize(1280, 720);
    Engine::Time::SetTimeScale(1);
    coins = std::make_shared<Wallet::Currency>();
}

void AchievementsTest::TearDown() {
    Engine::World::Reset();
    // Popup tests change the global time scale, and a failed one could leave it at 0 for the next
    // test.
    Engine::Time::SetTimeScale(1);
}

std::shared_ptr<Achievements::AchievementDefinition> AchievementsTest::Definition(const std::string& name) {
    auto d = std::make_shared<Achievements::AchievementDefinition>();
    d->Name = name;
    d->RewardCurrency = coins;
    const int goals[] = {10, 50, 100};
    const int rewards[] = {5, 20, 50};
    for (size_t i = 0; i < 3; ++i) {
        d->Goal[i].Goal = goals[i];
        d->Goal[i].Reward = rewards[i];
        d->Goal[i].Description = name + " tier " + std::to_string(i + 1);
    }
    // Kept in creation order, so that a test can look up an achievement by definitions[i].get().
    definitions.push_back(d);
    return d;
}

Achievements::AchievementsManager* AchievementsTest::MakeManager(int achievements, bool withWallet) {
    world.BeginConstruction();
    std::vector<Engine::SceneObject*> made;
    if (withWallet) {
        auto& w = world.CreateObject("WalletsManager");
        wallets = w.AddComponent<Wallet::WalletsManager>();
        Wallet::Wallet wallet;
        wallet.Currency = coins;
        // The achievements pay in this same currency object, so it must be the one held by the
        // definitions.
        wallets->Wallets.push_back(wallet);
        made.push_back(&w);
    }
    auto& object = world.CreateObject("AchievementsManager");
    auto* manager = object.AddComponent<Achievements::AchievementsManager>();
    for (int i = 0; i < achievements; ++i) {
        Achievements::Achievement a;
        a.AchievementDefinition = Definition("A" + std::to_string(i));
        manager->Achievements.push_back(a);
    }
    // The wallets manager, when wanted, stands before the achievements manager in the list handed
    // to EndConstruction.
    made.push_back(&object);
    world.EndConstruction(made);
    return manager;
}

void AchievementsTest::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) world.Step(delta);
}

// Without a wallets manager this reads 0. The pointer is not cleared by a world reset, so read the
// coins before resetting.
std::int32_t AchievementsTest::Coins() const { return wallets ? wallets->GetWallet(0)->ActualAmount() : 0; }

std::string AchievementsTest::Le(std::int32_t v) {
    std::string s(4, '\0');
    // Lowest byte first. The cast to unsigned keeps the shift well defined for negatives: -3
    // becomes FD FF FF FF.
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return s;
}

std::string AchievementsTest::Record(std::int32_t progress, std::uint8_t state, std::uint8_t badge) {
    // Six bytes in all: Record(60, 2, 1) is 3C 00 00 00 02 01.
    return Le(progress) + std::string(1, static_cast<char>(state)) + std::string(1, static_cast<char>(badge));
}

std::string AchievementsTest::File(const std::vector<std::string>& records) {
    std::string bytes =
        Le(Helpers::Utils::GetAndroidBundleVersionCode()) + Le(static_cast<std::int32_t>(records.size()));
    // Records follow the 8 byte header without padding, so a file with two of them is 20 bytes
    // long.
    for (const auto& r : records) bytes += r;
    return bytes;
}

}  // namespace KorVane::Tests

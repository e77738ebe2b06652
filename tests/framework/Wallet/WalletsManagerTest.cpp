/*
 * Checks the manager that holds the wallet list: loading and saving wallets.dat, lookups, view
 * registration, resetting, and reading the list from content. The file is written and compared as
 * raw bytes, which fixes its layout: the number 100, the wallet count, then one balance per stored
 * wallet, 4 bytes each. Order matters here, because creating a manager loads the file and
 * destroying the world saves it again. A test file therefore has to be written before its manager
 * is made and while no older one is alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <typeindex>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Wallet/WalletsManager.h"

#include <nlohmann/json.hpp>

using namespace KorVane::Wallet;

namespace {

// Adds up the amounts the manager passes on instead of showing them. It holds plain pointers and
// owns neither the currency nor the wallet; the wallet stays null until a test stores the result
// of RegisterWalletView.
class TestView : public Engine::Object, public IWalletView {
public:
    explicit TestView(const Currency* c) : currency(c) {}
    const Currency* ViewCurrency() const override { return currency; }
    const Wallet* ShownWallet() const override { return wallet; }
    void DepositAmountImmediately(std::int32_t amount) override { deposits += amount; }
    void WithdrawAmount(std::int32_t amount) override { withdrawals += amount; }
    const Currency* currency;
    const Wallet* wallet = nullptr;
    int deposits = 0;
    int withdrawals = 0;
};

class WalletsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        dir = std::filesystem::temp_directory_path() /
              ("wallets-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears out what an earlier run may have left, since an old wallets.dat would be loaded
        // as the starting balances.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::Application::SetPersistentDataPath(dir.string());
        // Wallets are looked up by the address of their currency, so two default-made ones are
        // enough to tell apart.
        coins = std::make_shared<Currency>();
        gems = std::make_shared<Currency>();
    }
    void TearDown() override {
        Engine::World::Reset();
        std::filesystem::remove_all(dir);
    }

    // The manager as the first scene holds it: wallets set before creation loads the file.
    WalletsManager* MakeManager(std::vector<std::shared_ptr<Currency>> currencies) {
        auto& world = Engine::World::Current();
        world.BeginConstruction();
        auto& object = world.CreateObject("WalletsManager");
        auto* manager = object.AddComponent<WalletsManager>();
        for (auto& c : currencies) {
            Wallet w;
            w.Currency = c;
            manager->Wallets.push_back(w);
        }
        world.EndConstruction({&object});
        return manager;
    }
    std::string FileBytes() const {
        // Binary mode keeps the bytes exactly as stored. A missing file gives an empty string.
        std::ifstream in(dir / "wallets.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a manager loads it.
    void WriteFile(const std::string& bytes) const { std::ofstream(dir / "wallets.dat", std::ios::binary) << bytes; }

    std::filesystem::path dir;
    std::shared_ptr<Currency> coins, gems;
};

// Packs v into four bytes, lowest first. The cast to unsigned keeps the shifts well defined for
// negative values: 1234 is 0x04D2 and gives D2 04 00 00, while -7 gives F9 FF FF FF.
std::string Le(int v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xff);
    return s;
}

}  // namespace

TEST_F(WalletsManagerTest, SavesTheBalancesByteExactly) {
    WalletsManager* manager = MakeManager({coins, gems});
    manager->DepositAmountImmediately(0, 1234);
    // The gems wallet is empty, so this leaves it at -7 and a negative balance gets saved too.
    manager->WithdrawAmount(1, 7, BalanceCheckBehaviour::WithdrawToNegative);
    manager->OnPause(true);
    // The explicit length is needed because the literal would otherwise end at its first zero
    // byte.
    EXPECT_EQ(FileBytes(), std::string("\x64\0\0\0", 4) + Le(2) + Le(1234) + Le(-7));
    manager->DepositAmountImmediately(0, 1);
    manager->OnPause(false);  // resuming writes nothing
    // Bytes 8 to 11 hold the first balance, behind the leading number and the count. The file
    // still says 1234 although the wallet already holds 1235.
    EXPECT_EQ(FileBytes().substr(8, 4), Le(1234));
    Engine::World::Reset();  // destruction saves
    EXPECT_EQ(FileBytes().substr(8, 4), Le(1235));
}

TEST_F(WalletsManagerTest, ReadsTheSmallerOfStoredAndListedCounts) {
    // Three balances are stored for two wallets, so 33 has no place to go and is left out.
    WriteFile(Le(100) + Le(3) + Le(11) + Le(22) + Le(33));
    WalletsManager* two = MakeManager({coins, gems});
    EXPECT_EQ(two->GetWallet(0)->ActualAmount(), 11);
    EXPECT_EQ(two->GetWallet(1)->ActualAmount(), 22);
    // Destroys the first manager, which saves on its way out. Done any later, that save would
    // overwrite the file written next.
    Engine::World::Reset();

    WriteFile(Le(100) + Le(1) + Le(44));
    auto& world = Engine::World::Current();
    world.BeginConstruction();
    auto& object = world.CreateObject("WalletsManager");
    auto* manager = object.AddComponent<WalletsManager>();
    // Set up by hand and not through MakeManager, because the second wallet needs its balance
    // before EndConstruction triggers the load.
    manager->Wallets.resize(2);
    manager->Wallets[1].DepositAmount(9);  // the scene's value stays beyond the stored count
    world.EndConstruction({&object});
    EXPECT_EQ(manager->GetWallet(0)->ActualAmount(), 44);
    EXPECT_EQ(manager->GetWallet(1)->ActualAmount(), 9);
}

TEST_F(WalletsManagerTest, DamagedFileKeepsSceneValuesAndIsReported) {
    WriteFile(Le(100) + Le(2) + Le(5));  // second balance missing
    // Has to be in place before the manager is made, as the load that logs the error runs inside
    // MakeManager.
    Engine::LogCapture capture;
    WalletsManager* manager = MakeManager({coins, gems});
    EXPECT_EQ(manager->GetWallet(1)->ActualAmount(), 0);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1);
    // A failed load does not keep the manager from starting and becoming the shared instance.
    EXPECT_EQ(WalletsManager::Instance(), manager);
}

TEST_F(WalletsManagerTest, LookupsByIndexAndCurrency) {
    WalletsManager* manager = MakeManager({coins, gems});
    // With two wallets these are the indexes just below the first and just past the last. The
    // calls answer with null, false or 0 and do not throw.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(manager->GetWallet(bad), nullptr);
        EXPECT_FALSE(manager->DepositAmountImmediately(bad, 5));
        EXPECT_FALSE(manager->WithdrawAmount(bad, 5));
        EXPECT_EQ(manager->WithdrawAmount(bad, 5, BalanceCheckBehaviour::WithdrawToNegative), 0);
        EXPECT_FALSE(manager->CollectAmount(bad, 5, Engine::Vector2{}));
    }
    const auto unknown = std::make_shared<Currency>();
    EXPECT_EQ(manager->GetWallet(unknown.get()), nullptr);
    // Compares pointers: both lookups must lead to the same wallet, not to equal copies.
    EXPECT_EQ(manager->GetWallet(gems.get()), manager->GetWallet(1));
    EXPECT_TRUE(manager->CollectAmount(gems.get(), 3, Engine::Vector3{}));  // deposited at once
    EXPECT_EQ(manager->GetWallet(1)->ActualAmount(), 3);
}

TEST_F(WalletsManagerTest, ViewsRegisterOnceAndSeeTheirWalletsChanges) {
    WalletsManager* manager = MakeManager({coins, gems});
    TestView view(gems.get());
    // Registering returns the wallet that matches the view's currency. It returns null for a view
    // that is already registered and for a currency without a wallet.
    view.wallet = manager->RegisterWalletView(view);
    EXPECT_EQ(view.wallet, manager->GetWallet(1));
    EXPECT_EQ(manager->RegisterWalletView(view), nullptr);
    TestView stray(std::make_shared<Currency>().get());
    EXPECT_EQ(manager->RegisterWalletView(stray), nullptr);

    manager->DepositAmountImmediately(gems.get(), 10);
    manager->DepositAmountImmediately(coins.get(), 10);  // no view shows coins
    // The refused 50 does not reach the view. The next call takes the 10 that are there and the
    // last one finds nothing, so the view's totals stay at 10.
    EXPECT_FALSE(manager->WithdrawAmount(1, 50));
    EXPECT_EQ(manager->WithdrawAmount(1, 50, BalanceCheckBehaviour::WithdrawAvailableAmount), 10);
    EXPECT_EQ(manager->WithdrawAmount(1, 50, BalanceCheckBehaviour::WithdrawAvailableAmount), 0);
    EXPECT_EQ(view.deposits, 10);
    EXPECT_EQ(view.withdrawals, 10);
    // The manager outlives this view, which sits on the stack, so the view is taken off the list
    // before the test ends. A second removal finds nothing and returns false.
    EXPECT_TRUE(manager->UnsubscribeWalletView(view));
    EXPECT_FALSE(manager->UnsubscribeWalletView(view));
}

TEST_F(WalletsManagerTest, ResetProgressDeletesTheFileOutsidePlay) {
    WalletsManager* manager = MakeManager({coins});
    manager->DepositAmountImmediately(0, 5);
    // Quitting saves, which provides the file for the checks below.
    manager->OnQuit();
    ASSERT_TRUE(std::filesystem::exists(dir / "wallets.dat"));
    // During play a reset clears the balances but leaves the file; outside play the file goes as
    // well.
    Engine::Application::SetPlaying(true);
    manager->ResetProgress();
    EXPECT_EQ(manager->GetWallet(0)->ActualAmount(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "wallets.dat"));
    Engine::Application::SetPlaying(false);
    manager->ResetProgress();
    EXPECT_FALSE(std::filesystem::exists(dir / "wallets.dat"));
}

TEST(CurrencyAssets, ShippedCurrencyLoadsAndRandomColourPricesHalfwayToRed) {
    Engine::Content::Clear();
    auto shipped = Engine::AssetRegistry::Find<Currency>("Coins");
    ASSERT_NE(shipped, nullptr);
    Currency c;
    c.SetRandomColor();
    // Halfway to red means that red rises and green falls: a red of 0.4 becomes 0.4 + 0.6 * 0.5 =
    // 0.7, and a green of 0.6 becomes 0.3.
    EXPECT_FLOAT_EQ(c.PriceColor.r, c.Color.r + (1 - c.Color.r) * 0.5f);
    EXPECT_FLOAT_EQ(c.PriceColor.g, c.Color.g * 0.5f);
    EXPECT_FLOAT_EQ(c.Color.a, 1);
}

namespace {
// The least a field reader needs here: assets come from the registry, objects and templates
// resolve to null, and errors are kept so they can be counted.
struct RegistryResolver : Engine::FieldResolver {
    std::vector<std::string> errors;
    Engine::SceneObject* ObjectById(long) override { return nullptr; }
    const Engine::Template* TemplateByName(std::string_view) override { return nullptr; }
    std::shared_ptr<const Engine::Asset> AssetByName(std::string_view name, std::type_index type) override {
        return Engine::AssetRegistry::Find(name, type);
    }
    // Runs the fixup at once, as this test has no later loading stage to hold it for.
    void Defer(std::function<void()> fixup) override { fixup(); }
    void Error(std::string_view message) override { errors.emplace_back(message); }
};
}  // namespace

TEST_F(WalletsManagerTest, WalletListReadsFromContent) {
    Engine::Content::Clear();
    WalletsManager* manager = MakeManager({});
    RegistryResolver resolver;
    const auto* field = WalletsManager::StaticType().FindField("Wallets");
    ASSERT_NE(field, nullptr);
    // The empty second entry still has to produce a wallet, one without a currency.
    const auto json = nlohmann::json::parse(R"([{"Currency": "Coins", "_actualAmount": 5}, {}])");
    ASSERT_TRUE(field->read(static_cast<Engine::Component*>(manager), json, resolver));
    ASSERT_EQ(manager->Wallets.size(), 2u);
    EXPECT_EQ(manager->Wallets[0].Currency, Engine::AssetRegistry::Find<Currency>("Coins"));
    EXPECT_EQ(manager->Wallets[0].ActualAmount(), 5);
    EXPECT_EQ(manager->Wallets[1].Currency, nullptr);
    // A wallet has no key called Amount, so the read fails and reports one error instead of
    // passing over it.
    EXPECT_FALSE(
        field->read(static_cast<Engine::Component*>(manager), nlohmann::json::parse(R"([{"Amount": 1}])"), resolver));
    EXPECT_EQ(resolver.errors.size(), 1u);
}

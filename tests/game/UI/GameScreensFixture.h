/*
 * Builds the world in which the game's screens are tested: managers with four menu templates and
 * one wallet, a player with health, and a director with a loaded level. Tests open a screen
 * through the game manager or the director, move time on with Run, and read the results through
 * the pointers kept here. SetUp and TearDown extend those of the ads fixture and may be called
 * again within a test, which gives each row of a table new objects and new pointers.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/ads/AdPlaceholder.h"
#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Weapons/WeaponSelectButton.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Wallet/WalletsManager.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Player/Player.h"
#include "tests/framework/Ads/AdsFixture.h"

namespace Brakmor::Tests {

// The ads stand-in world with a game manager holding the game's screens, wallet 0 in coins,
// a level director of level 4 and the player with its health; the ads manager is made on demand.
class GameScreensTest : public KorVane::Tests::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Each case of a table starts without the saves of the one before.
        caseData = std::make_unique<KorVane::Tests::TempDataFolder>();
        // The time scale is global state that a menu may have changed, so it is put back to 1 both
        // here and in TearDown.
        Engine::Time::SetTimeScale(1);
        SettleConsent();
        coins = std::make_shared<KorVane::Wallet::Currency>();
        world.BeginConstruction();
        auto& managers = world.CreateObject("Managers");
        game = managers.AddComponent<KorVane::Gameplay::GameManager>();
        game->StartAction = KorVane::Gameplay::StartAction::DoNothing;
        game->GameSettings().SetTermAndConditionsAccepted(true);
        for (const char* menu : {"LevelLostMenu", "LevelWonMenu", "PauseGameMenu", "WeaponsMenu"}) {
            Engine::TemplateRef ref;
            ref.name = menu;
            ref.target = Engine::Templates::Find(menu);
            game->MenuTemplates.push_back(ref);
        }
        wallets = managers.AddComponent<KorVane::Wallet::WalletsManager>();
        KorVane::Wallet::Wallet wallet;
        wallet.Currency = coins;
        wallets->Wallets.push_back(wallet);
        auto& playerObject = world.CreateObject("Player");
        playerObject.SetTag("Player");
        health = playerObject.AddComponent<KorVane::Combat::Health::Health>();
        player = playerObject.AddComponent<Player>();
        player->Health = health;
        world.EndConstruction({&managers, &playerObject});
        // The director is created after the managers and the player are finished, so they exist
        // when it loads the level, and the level is loaded before the world's first step.
        director = world.CreateObject("Director").AddComponent<GameplayManager>();
        director->LoadLevel(LEVEL);
        world.Step(0.02f);
    }
    void TearDown() override {
        AdsTest::TearDown();
        // The folder is dropped after the base class has torn down, so it is still there for
        // whatever that step does.
        caseData.reset();
        Engine::Time::SetTimeScale(1);
    }
    // The director's two in-game weapon buttons, 100 high, shown 24 above the screen's bottom.
    std::vector<KorVane::Combat::Weapons::WeaponSelectButton*> AddWeaponButtons() {
        std::vector<KorVane::Combat::Weapons::WeaponSelectButton*> buttons;
        for (const char* name : {"WeaponButton0", "WeaponButton1"}) {
            auto& object = world.CreateObject(name);
            object.AddComponent<Engine::LayoutRect>()->SetAll({1, 0}, {1, 0}, {1, 0}, {0, BUTTON_Y}, {100, 100});
            object.AddComponent<Engine::Button>();
            buttons.push_back(object.AddComponent<KorVane::Combat::Weapons::WeaponSelectButton>());
            // The buttons join the director's list, which is why a test adds them before it opens
            // a screen that moves them.
            director->WeaponSelectButtons.emplace_back(buttons.back());
        }
        return buttons;
    }
    static float ButtonY(const KorVane::Combat::Weapons::WeaponSelectButton* button) {
        return button->Owner().GetComponent<Engine::LayoutRect>()->AnchoredPosition().y;
    }
    void Deposit(int amount) { wallets->DepositAmountImmediately(wallets->GetWallet(0), amount); }
    int Balance() { return wallets->GetWallet(0)->ActualAmount(); }
    // The stand-in's full-screen ad on screen is closed by its button.
    void CloseShownAd() {
        // A failed ASSERT leaves only this helper and not the calling test, which goes on with its
        // own checks.
        Run(1.2f);
        ASSERT_NE(world.FindActive<Engine::AdPlaceholder>(), nullptr);
        world.FindActive<Engine::AdPlaceholder>()->Close();
        Run(0.2f);
    }

    static constexpr int LEVEL = 4;
    static constexpr float BUTTON_Y = 24;
    // A button 100 high at -110 reaches up to -10, so it is wholly below the screen's bottom edge.
    static constexpr float BUTTON_HIDDEN_Y = -110;
    std::unique_ptr<KorVane::Tests::TempDataFolder> caseData;
    std::shared_ptr<KorVane::Wallet::Currency> coins;
    KorVane::Gameplay::GameManager* game = nullptr;
    KorVane::Wallet::WalletsManager* wallets = nullptr;
    KorVane::Combat::Health::Health* health = nullptr;
    Player* player = nullptr;
    GameplayManager* director = nullptr;
};

}  // namespace Brakmor::Tests

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Helpers/SingletonOnlyManualCreationAllowed.h"
#include "framework/Wallet/IWalletView.h"
#include "framework/Wallet/Wallet.h"

namespace KorVane::Wallet {

// The wallets of the game, in list order (wallet 0 is the score), kept in "wallets.dat".
// Every money operation comes by wallet, by list index and by currency; a wallet that does
// not exist gives false, 0 or none.
class FloatingCurrency;

class WalletsManager : public Helpers::SingletonOnlyManualCreationAllowed<WalletsManager>,
                       public Helpers::DataPersistence::IDataPersistence {
    BRAKMOR_REFLECTED(WalletsManager, Engine::Component)

public:
    static constexpr const char* PERSISTENT_DATA_FILE_NAME = "wallets.dat";

    std::vector<KorVane::Wallet::Wallet> Wallets;
    Engine::Ref<Engine::Canvas> FloatingCurrencyCanvas;

    // Deposits at once, then sends one coin per unit from the position to the wallet's view,
    // whose figure climbs as they arrive.
    bool CollectAmount(KorVane::Wallet::Wallet* wallet, std::int32_t amount, Engine::Vector2 canvasPosition);
    bool CollectAmount(int walletIndex, std::int32_t amount, Engine::Vector2 canvasPosition);
    bool CollectAmount(const Currency* currency, std::int32_t amount, Engine::Vector2 canvasPosition);
    bool CollectAmount(KorVane::Wallet::Wallet* wallet, std::int32_t amount, Engine::Vector3 worldPosition);
    bool CollectAmount(int walletIndex, std::int32_t amount, Engine::Vector3 worldPosition);
    bool CollectAmount(const Currency* currency, std::int32_t amount, Engine::Vector3 worldPosition);

    bool DepositAmountImmediately(KorVane::Wallet::Wallet* wallet, std::int32_t amount);
    bool DepositAmountImmediately(int walletIndex, std::int32_t amount);
    bool DepositAmountImmediately(const Currency* currency, std::int32_t amount);

    // All or nothing.
    bool WithdrawAmount(KorVane::Wallet::Wallet* wallet, std::int32_t amount);
    bool WithdrawAmount(int walletIndex, std::int32_t amount);
    bool WithdrawAmount(const Currency* currency, std::int32_t amount);
    // The amount taken under the given rule.
    std::int32_t WithdrawAmount(KorVane::Wallet::Wallet* wallet, std::int32_t amount,
                                BalanceCheckBehaviour balanceCheck);
    std::int32_t WithdrawAmount(int walletIndex, std::int32_t amount, BalanceCheckBehaviour balanceCheck);
    std::int32_t WithdrawAmount(const Currency* currency, std::int32_t amount, BalanceCheckBehaviour balanceCheck);

    KorVane::Wallet::Wallet* GetWallet(int walletIndex);
    // The first wallet of that currency (a wallet without currency matches none).
    KorVane::Wallet::Wallet* GetWallet(const Currency* currency);

    // None when already registered or no wallet has the view's currency.
    KorVane::Wallet::Wallet* RegisterWalletView(IWalletView& view);
    bool UnsubscribeWalletView(IWalletView& view);

    // While playing: every balance to 0, the file untouched; otherwise the file is deleted.
    void ResetProgress();

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    IWalletView* ViewOf(const KorVane::Wallet::Wallet& wallet) const;
    // Coins from where `place` puts them; false when the wallet has no on-screen view.
    void SendCoins(const KorVane::Wallet::Wallet& wallet, std::int32_t amount,
                   const std::function<void(FloatingCurrency&)>& place);
    void PlayWithdrawalText(IWalletView& view, std::int32_t amount) const;
    void Save() const;

    // Views are components (or other engine objects); a destroyed one no longer counts.
    std::vector<Engine::Ref<IWalletView>> walletViews_;
};

}  // namespace KorVane::Wallet

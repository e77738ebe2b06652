#pragma once
#include <cstdint>

namespace KorVane::Wallet {

class Currency;
class Wallet;

// What the wallets manager needs of an on-screen wallet view.
class IWalletView {
public:
    virtual ~IWalletView() = default;
    // The currency the view shows; it registers with the first wallet of that currency.
    virtual const KorVane::Wallet::Currency* ViewCurrency() const = 0;
    // The wallet RegisterWalletView handed to the view, or none.
    virtual const KorVane::Wallet::Wallet* ShownWallet() const = 0;
    // The figure changes at once; a rising plus-signed text follows.
    virtual void DepositAmountImmediately(std::int32_t amount) = 0;
    virtual void WithdrawAmount(std::int32_t amount) = 0;
};

}  // namespace KorVane::Wallet

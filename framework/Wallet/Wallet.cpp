/*
 * Keeps a balance, changes it by deposits and withdrawals, and reports each change through an
 * event. Only the balance goes through the streams, not the currency.
 */
#include "framework/Wallet/Wallet.h"

namespace KorVane::Wallet {

namespace {
// Two's-complement wrap, as the balance arithmetic is defined to behave.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    // The sum is done unsigned because signed overflow is undefined in C++: 2147483647 + 1 becomes
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

void Wallet::FromStream(Helpers::DataPersistence::BinaryReader& stream) { actualAmount_ = stream.ReadInt32(); }

void Wallet::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const { stream.WriteInt32(actualAmount_); }

void Wallet::DepositAmount(std::int32_t amount) {
    actualAmount_ = WrappingAdd(actualAmount_, amount);
    // Raised after the update, so subscribers already read the new balance.
    OnDepositAmountEvent.Invoke(amount);
}

std::int32_t Wallet::WithdrawAmount(std::int32_t amountToWithdraw, BalanceCheckBehaviour balanceCheck) {
    if (amountToWithdraw < 0) return 0;
    std::int32_t taken = amountToWithdraw;
    if (actualAmount_ < amountToWithdraw) {
        // With a balance of 30 and a request for 50, Reject takes 0, WithdrawAvailableAmount takes
        // 30, and WithdrawToNegative falls to the default and leaves -20.
        switch (balanceCheck) {
            case BalanceCheckBehaviour::Reject: return 0;
            case BalanceCheckBehaviour::WithdrawAvailableAmount: taken = actualAmount_; break;
            default: break;
        }
    }
    actualAmount_ = WrappingSub(actualAmount_, taken);
    OnWithdrawAmountEvent.Invoke(taken);
    return taken;
}

bool Wallet::WithdrawAmount(std::int32_t amountToWithdraw) {
    // A request for zero passes on a balance of 0 or more and still raises the event.
    if (amountToWithdraw < 0 || actualAmount_ < amountToWithdraw) return false;
    actualAmount_ = WrappingSub(actualAmount_, amountToWithdraw);
    OnWithdrawAmountEvent.Invoke(amountToWithdraw);
    return true;
}

}  // namespace KorVane::Wallet

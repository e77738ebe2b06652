#pragma once

namespace KorVane::Wallet {

// What a withdrawal above the balance does.
enum class BalanceCheckBehaviour : int {
    Reject = 0,                   // nothing is taken
    WithdrawAvailableAmount = 1,  // the whole balance is taken
    WithdrawToNegative = 2,       // the full amount is taken, the balance goes negative
};

}  // namespace KorVane::Wallet

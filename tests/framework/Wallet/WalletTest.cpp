/*
 * Pins down the arithmetic and events of a single wallet, with no manager or saved file involved:
 * what each overdraft rule takes and leaves, how zero and negative amounts behave, and where the
 * balance wraps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/Wallet/Wallet.h"

using KorVane::Wallet::BalanceCheckBehaviour;
using KorVane::Wallet::Wallet;

namespace {
Wallet WithBalance(int amount) {
    Wallet w;
    w.DepositAmount(amount);
    return w;
}
}  // namespace

TEST(Wallet, OverdraftRules) {
    struct Case {
        BalanceCheckBehaviour rule;
        int taken;
        int left;
    };
    for (const Case c :
         {Case{BalanceCheckBehaviour::Reject, 0, 20}, Case{BalanceCheckBehaviour::WithdrawAvailableAmount, 20, 0},
          Case{BalanceCheckBehaviour::WithdrawToNegative, 30, -10}}) {
        Wallet w = WithBalance(20);
        std::vector<int> events;
        // The event carries the amount really taken, not the 30 asked for, and a rejected
        // withdrawal raises none.
        w.OnWithdrawAmountEvent.Subscribe([&](int a) { events.push_back(a); });
        EXPECT_EQ(w.WithdrawAmount(30, c.rule), c.taken) << static_cast<int>(c.rule);
        EXPECT_EQ(w.ActualAmount(), c.left);
        EXPECT_EQ(events, c.taken ? std::vector<int>{c.taken} : std::vector<int>{});
    }
    Wallet w = WithBalance(20);
    EXPECT_FALSE(w.WithdrawAmount(30));
    EXPECT_EQ(w.ActualAmount(), 20);
    // Taking the exact balance is allowed; the call without a rule refuses only what would go
    // below zero.
    EXPECT_TRUE(w.WithdrawAmount(20));
    EXPECT_EQ(w.ActualAmount(), 0);
}

TEST(Wallet, NegativeAndZeroAmounts) {
    Wallet w = WithBalance(5);
    int withdrawEvents = 0;
    std::vector<int> deposits;
    w.OnWithdrawAmountEvent.Subscribe([&](int) { ++withdrawEvents; });
    w.OnDepositAmountEvent.Subscribe([&](int a) { deposits.push_back(a); });
    EXPECT_EQ(w.WithdrawAmount(-1, BalanceCheckBehaviour::WithdrawToNegative), 0);
    EXPECT_FALSE(w.WithdrawAmount(-1));
    EXPECT_EQ(withdrawEvents, 0);
    EXPECT_EQ(w.WithdrawAmount(0, BalanceCheckBehaviour::Reject), 0);  // succeeds and reports 0
    // A withdrawal of 0 raises the event and a refused one does not, so a returned 0 alone cannot
    // tell the two apart.
    EXPECT_EQ(withdrawEvents, 1);
    // A negative deposit is accepted and lowers the balance: 5 - 3 = 2.
    w.DepositAmount(-3);
    EXPECT_EQ(w.ActualAmount(), 2);
    EXPECT_EQ(deposits, std::vector<int>{-3});
}

TEST(Wallet, BalanceWrapsAtTheLimits) {
    Wallet w = WithBalance(std::numeric_limits<int>::max());
    // Signed overflow is undefined in C++, so the wrap has to come from the wallet's own
    // arithmetic and not from a plain int addition.
    w.DepositAmount(1);
    EXPECT_EQ(w.ActualAmount(), std::numeric_limits<int>::min());
    Wallet low = WithBalance(std::numeric_limits<int>::min());
    EXPECT_EQ(low.WithdrawAmount(1, BalanceCheckBehaviour::WithdrawToNegative), 1);
    EXPECT_EQ(low.ActualAmount(), std::numeric_limits<int>::max());
}

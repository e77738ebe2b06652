/*
 * Pays the reward of a tier change, marking it paid only once the wallets accept it, so a refused
 * deposit can be retried.
 */
#include "framework/Achievements/UnlockedAchievement.h"

#include "framework/Wallet/WalletsManager.h"

namespace KorVane::Achievements {

void UnlockedAchievement::DepositReward() {
    if (rewardPaid_ || TotalReward <= 0) return;
    Wallet::WalletsManager* wallets = Wallet::WalletsManager::Instance();
    if (!wallets || !wallets->DepositAmountImmediately(RewardCurrency.get(), TotalReward)) return;
    rewardPaid_ = true;
}

}  // namespace KorVane::Achievements

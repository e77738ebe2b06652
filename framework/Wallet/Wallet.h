#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/RefCodecs.h"
#include "framework/Helpers/DataPersistence/IDataPersistence.h"
#include "framework/Wallet/BalanceCheckBehaviour.h"
#include "framework/Wallet/Currency.h"

namespace KorVane::Wallet {

// A balance of one currency. Sums wrap around at the 32-bit limits instead of overflowing.
class Wallet : public Helpers::DataPersistence::IDataPersistence {
public:
    Engine::AssetRef<KorVane::Wallet::Currency> Currency;
    Engine::Event<std::int32_t> OnDepositAmountEvent;
    Engine::Event<std::int32_t> OnWithdrawAmountEvent;

    Wallet() = default;
    // Copies carry the balance and currency, not the subscribers (lists are built at load).
    Wallet(const Wallet& other) : Currency(other.Currency), actualAmount_(other.actualAmount_) {}
    Wallet& operator=(const Wallet& other) {
        Currency = other.Currency;
        actualAmount_ = other.actualAmount_;
        return *this;
    }

    std::int32_t ActualAmount() const { return actualAmount_; }
    void ResetAmount() { actualAmount_ = 0; }

    void FromStream(Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(Helpers::DataPersistence::BinaryWriter& stream) const override;

    // No check: zero and negative amounts are added as they are.
    virtual void DepositAmount(std::int32_t amount);
    // The amount taken (0 for a negative amount or a rejected withdrawal).
    virtual std::int32_t WithdrawAmount(std::int32_t amountToWithdraw, BalanceCheckBehaviour balanceCheck);
    // All or nothing.
    virtual bool WithdrawAmount(std::int32_t amountToWithdraw);

private:
    friend struct Engine::FieldCodec<Wallet>;
    std::int32_t actualAmount_ = 0;
};

}  // namespace KorVane::Wallet

namespace Engine {

// A wallet in content: {"Currency": "Coins", "_actualAmount": 0}, both optional.
template <>
struct FieldCodec<KorVane::Wallet::Wallet> {
    static bool Read(const nlohmann::json& v, KorVane::Wallet::Wallet& out, FieldResolver& r) {
        if (!v.is_object()) return r.Error("expected an object with Currency and _actualAmount"), false;
        bool ok = true;
        for (const auto& [key, value] : v.items()) {
            if (key == "Currency")
                ok = FieldCodec<AssetRef<KorVane::Wallet::Currency>>::Read(value, out.Currency, r) && ok;
            else if (key == "_actualAmount")
                ok = FieldCodec<std::int32_t>::Read(value, out.actualAmount_, r) && ok;
            else
                ok = (r.Error("unknown field '" + key + "' of Wallet"), false);
        }
        return ok;
    }
};

}  // namespace Engine

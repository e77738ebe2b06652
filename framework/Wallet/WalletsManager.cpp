/*
 * Changes wallet balances and keeps the registered views in step with them. The overloads by index
 * or currency look up the wallet and pass it to the overload that does the work; that one changes
 * the balance first and then tells the view. Collected amounts reach the view through pooled
 * coins, the other operations change its figure directly. Balances are loaded once in OnCreate and
 * saved on pause, quit and destruction.
 */
#include "framework/Wallet/WalletsManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"
#include "framework/UI/FloatingText.h"
#include "framework/Wallet/FloatingCurrency.h"
#include "framework/Wallet/WalletView.h"

namespace KorVane::Wallet {

using Helpers::DataPersistence::DataHandler;

BRAKMOR_REFLECT(WalletsManager) {
    type.Field("Wallets", &WalletsManager::Wallets);
    type.Field("FloatingCurrencyCanvas", &WalletsManager::FloatingCurrencyCanvas);
}

void WalletsManager::OnCreate() {
    SingletonOnlyManualCreationAllowed::OnCreate();
    if (!IsRegisteredInstance()) return;  // a duplicate neither loads nor saves
    DataHandler::LoadFromFile(PERSISTENT_DATA_FILE_NAME, *this);
}

void WalletsManager::OnPause(bool paused) {
    if (paused) Save();
}

void WalletsManager::OnQuit() { Save(); }

// Save writes only for the registered instance, so it runs before the base class does its own
// teardown.
void WalletsManager::OnDestroy() {
    Save();
    SingletonOnlyManualCreationAllowed::OnDestroy();
}

void WalletsManager::Save() const {
    if (IsRegisteredInstance()) DataHandler::SaveToFile(PERSISTENT_DATA_FILE_NAME, *this);
}

// Balances are matched by position, so reordering Wallets hands stored amounts to other wallets.
// With 2 stored and 3 in the list, the third keeps its current state; with 3 stored and 2 in the
// list, the last record stays unread. The count written by ToStream must stay first.
void WalletsManager::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    const std::int32_t stored = stream.ReadInt32();
    const std::int32_t count = std::min<std::int32_t>(stored, static_cast<std::int32_t>(Wallets.size()));
    for (std::int32_t i = 0; i < count; ++i) Wallets[static_cast<size_t>(i)].FromStream(stream);
}

void WalletsManager::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(static_cast<std::int32_t>(Wallets.size()));
    for (const auto& wallet : Wallets) wallet.ToStream(stream);
}

// The pointer leads into the Wallets vector, and views hold on to it as well: adding or removing
// wallets while views are registered would leave them with dangling pointers.
Wallet* WalletsManager::GetWallet(int walletIndex) {
    if (walletIndex < 0 || walletIndex >= static_cast<int>(Wallets.size())) return nullptr;
    return &Wallets[static_cast<size_t>(walletIndex)];
}

Wallet* WalletsManager::GetWallet(const Currency* currency) {
    for (auto& wallet : Wallets)
        if (wallet.Currency.get() == currency) return &wallet;
    return nullptr;
}

// Gives the first live view, in order of registration, that shows this very wallet object; a
// second view of the same wallet gets no updates from here.
IWalletView* WalletsManager::ViewOf(const Wallet& wallet) const {
    for (const auto& ref : walletViews_)
        if (IWalletView* view = ref.Get(); view && view->ShownWallet() == &wallet) return view;
    return nullptr;
}

void WalletsManager::SendCoins(const Wallet& wallet, std::int32_t amount,
                               const std::function<void(FloatingCurrency&)>& place) {
    // Coins need a WalletView, for its template and its DepositAmount. With another kind of view,
    // or none, the balance has already changed and nothing flies.
    auto* view = dynamic_cast<WalletView*>(ViewOf(wallet));
    if (!view || !view->FloatingCurrencyTemplate) return;
    Engine::Canvas* canvas = FloatingCurrencyCanvas.Get();
    Engine::ObjectPool& pool = Engine::World::Current().System<Engine::ObjectPool>();
    // Runs downwards so that k + 1 is the number of units still to be sent. For an amount of 3 the
    // delays are 0.10, 0.05 and 0 seconds, so the coin made last starts first. An amount of 0 or
    // less makes no coins.
    for (std::int32_t k = amount - 1; k >= 0; --k) {
        Engine::SceneObject* object =
            pool.Spawn(*view->FloatingCurrencyTemplate.target, canvas ? &canvas->Node() : nullptr);
        auto* coin = object ? object->GetComponent<FloatingCurrency>() : nullptr;
        // With an amount of 5 and a failure at k = 2, two coins are already on their way and the
        // other 3 units go straight to the figure.
        if (!coin) {
            // A broken template: the rest of the amount reaches the figure at once.
            view->DepositAmount(k + 1);
            return;
        }
        // Each coin stands for one unit. It is tied to its view and placed before Animate sets it
        // moving.
        coin->Initialize(*view, 1);
        place(*coin);
        coin->Animate(amount > 1, static_cast<float>(k) * 0.05f);
    }
}

void WalletsManager::PlayWithdrawalText(IWalletView& view, std::int32_t amount) const {
    auto* walletView = dynamic_cast<WalletView*>(&view);
    if (!walletView || !walletView->VanishingTextTemplate) return;
    Engine::Canvas* canvas = FloatingCurrencyCanvas.Get();
    Engine::SceneObject* object = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
        *walletView->VanishingTextTemplate.target, canvas ? &canvas->Node() : nullptr);
    auto* text = object ? object->GetComponent<UI::FloatingText>() : nullptr;
    if (!text) return;
    const Engine::Vector3 at = walletView->Node().Position();
    // The sign is turned for display: taking 5 shows -5.
    text->ScreenPosition({at.x, at.y}).Number(-amount).AnimateRisingVanish(UI::FloatingText::RISING_VANISH_HEIGHT);
}

bool WalletsManager::CollectAmount(Wallet* wallet, std::int32_t amount, Engine::Vector2 canvasPosition) {
    if (!wallet) return false;
    // The balance is complete before the first coin starts, so a coin that never arrives costs the
    // player nothing but a lagging figure.
    wallet->DepositAmount(amount);
    SendCoins(*wallet, amount, [canvasPosition](FloatingCurrency& coin) { coin.Position(canvasPosition); });
    return true;
}

bool WalletsManager::CollectAmount(int walletIndex, std::int32_t amount, Engine::Vector2 canvasPosition) {
    return CollectAmount(GetWallet(walletIndex), amount, canvasPosition);
}

bool WalletsManager::CollectAmount(const Currency* currency, std::int32_t amount, Engine::Vector2 canvasPosition) {
    return CollectAmount(GetWallet(currency), amount, canvasPosition);
}

// Same course as the canvas overload; the Vector3 selects the coin's own world-space Position
// overload.
bool WalletsManager::CollectAmount(Wallet* wallet, std::int32_t amount, Engine::Vector3 worldPosition) {
    if (!wallet) return false;
    wallet->DepositAmount(amount);
    SendCoins(*wallet, amount, [worldPosition](FloatingCurrency& coin) { coin.Position(worldPosition); });
    return true;
}

bool WalletsManager::CollectAmount(int walletIndex, std::int32_t amount, Engine::Vector3 worldPosition) {
    return CollectAmount(GetWallet(walletIndex), amount, worldPosition);
}

bool WalletsManager::CollectAmount(const Currency* currency, std::int32_t amount, Engine::Vector3 worldPosition) {
    return CollectAmount(GetWallet(currency), amount, worldPosition);
}

bool WalletsManager::DepositAmountImmediately(Wallet* wallet, std::int32_t amount) {
    if (!wallet) return false;
    wallet->DepositAmount(amount);
    // The view adds the amount to its figure now and gathers it for the rising text of this frame.
    if (IWalletView* view = ViewOf(*wallet)) view->DepositAmountImmediately(amount);
    return true;
}

bool WalletsManager::DepositAmountImmediately(int walletIndex, std::int32_t amount) {
    return DepositAmountImmediately(GetWallet(walletIndex), amount);
}

bool WalletsManager::DepositAmountImmediately(const Currency* currency, std::int32_t amount) {
    return DepositAmountImmediately(GetWallet(currency), amount);
}

bool WalletsManager::WithdrawAmount(Wallet* wallet, std::int32_t amount) {
    // A refusal by the wallet ends the call here, so the view shows neither a new figure nor a
    // text.
    if (!wallet || !wallet->WithdrawAmount(amount)) return false;
    if (IWalletView* view = ViewOf(*wallet)) {
        view->WithdrawAmount(amount);
        PlayWithdrawalText(*view, amount);
    }
    return true;
}

bool WalletsManager::WithdrawAmount(int walletIndex, std::int32_t amount) {
    return WithdrawAmount(GetWallet(walletIndex), amount);
}

bool WalletsManager::WithdrawAmount(const Currency* currency, std::int32_t amount) {
    return WithdrawAmount(GetWallet(currency), amount);
}

std::int32_t WalletsManager::WithdrawAmount(Wallet* wallet, std::int32_t amount, BalanceCheckBehaviour balanceCheck) {
    if (!wallet) return 0;
    const std::int32_t taken = wallet->WithdrawAmount(amount, balanceCheck);
    // The view is told what was really taken, not what was asked for: if 10 are asked and the
    // wallet gives 4, the figure drops by 4 and the text reads -4. When nothing was taken the view
    // is left alone.
    if (taken <= 0) return taken;
    if (IWalletView* view = ViewOf(*wallet)) {
        view->WithdrawAmount(taken);
        PlayWithdrawalText(*view, taken);
    }
    return taken;
}

std::int32_t WalletsManager::WithdrawAmount(int walletIndex, std::int32_t amount, BalanceCheckBehaviour balanceCheck) {
    return WithdrawAmount(GetWallet(walletIndex), amount, balanceCheck);
}

std::int32_t WalletsManager::WithdrawAmount(const Currency* currency, std::int32_t amount,
                                            BalanceCheckBehaviour balanceCheck) {
    return WithdrawAmount(GetWallet(currency), amount, balanceCheck);
}

Wallet* WalletsManager::RegisterWalletView(IWalletView& view) {
    // Destroyed views are swept out here, on the next registration; until then ViewOf skips them
    // because their reference gives null.
    std::erase_if(walletViews_, [](const Engine::Ref<IWalletView>& r) { return !r; });
    for (const auto& ref : walletViews_)
        if (ref.Get() == &view) return nullptr;
    Wallet* wallet = GetWallet(view.ViewCurrency());
    // A view without a matching wallet is not listed, so it may try again on a later enable.
    if (wallet) walletViews_.emplace_back(&view);
    return wallet;
}

bool WalletsManager::UnsubscribeWalletView(IWalletView& view) {
    const auto removed =
        std::erase_if(walletViews_, [&](const Engine::Ref<IWalletView>& r) { return r.Get() == &view; });
    // False tells the view that it was not on the list, and it then keeps its wallet pointer.
    return removed > 0;
}

void WalletsManager::ResetProgress() {
    if (Engine::Application::IsPlaying()) {
        for (auto& wallet : Wallets) wallet.ResetAmount();
    } else {
        DataHandler::DeleteFile(PERSISTENT_DATA_FILE_NAME);
    }
}

}  // namespace KorVane::Wallet

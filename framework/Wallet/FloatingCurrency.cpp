/*
 * Flies a coin from where it was placed to the icon of a wallet view and credits its amount there.
 * Initialize stores the view and copies the look of its icon, Position places the coin, and
 * Animate builds one tween sequence whose completion calls Collect. Initialize and Position must
 * come before Animate, which reads the view and the current position and scale. Collect pays the
 * view and gives the coin back; despawning or destroying the coin kills a sequence still running,
 * so a reused coin is not moved by its old flight.
 */
#include "framework/Wallet/FloatingCurrency.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Helpers/Extensions/LayoutRectExtensions.h"
#include "framework/Helpers/Extensions/SceneNodeExtensions.h"
#include "framework/Wallet/WalletView.h"
#include "framework/Wallet/Wallet.h"

namespace KorVane::Wallet {

BRAKMOR_REFLECT(FloatingCurrency) {}

void FloatingCurrency::OnCreate() { image_ = Owner().GetComponent<Engine::Image>(); }

void FloatingCurrency::OnDespawned() { Kill(); }

void FloatingCurrency::OnDestroy() { Kill(); }

void FloatingCurrency::Kill() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

FloatingCurrency& FloatingCurrency::Initialize(WalletView& view, std::int32_t amount) {
    walletView_ = &view;
    amount_ = amount;
    Engine::Image* image = image_.Get();
    // The view and amount are already stored, so a coin without an image can still fly and pay.
    if (!image) return *this;
    // A view may show a wallet without a currency: the coin then keeps its own sprite.
    if (const KorVane::Wallet::Wallet* wallet = view.GetWallet(); wallet && wallet->Currency && wallet->Currency->Icon)
        image->SetSprite(wallet->Currency->Icon);
    if (Engine::Image* icon = view.CurrencyIcon.Get()) {
        LayoutRectExtensions::SetSize(image->Layout(), icon->Layout().Size());
        image->PreserveAspect = icon->PreserveAspect;
    }
    return *this;
}

FloatingCurrency& FloatingCurrency::Position(Engine::Vector2 canvasPosition) {
    if (Engine::Image* image = image_.Get()) image->Layout().SetAnchoredPosition(canvasPosition);
    return *this;
}

FloatingCurrency& FloatingCurrency::Position(Engine::Vector3 worldPosition) {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
        // The depth from the camera is dropped to keep the coin at z = 0.
        Node().SetPosition({screen.x, screen.y, 0});
    }
    return *this;
}

void FloatingCurrency::Animate(bool spreadOnStart, float delay) {
    Kill();
    WalletView* view = walletView_.Get();
    Engine::Image* icon = view ? view->CurrencyIcon.Get() : nullptr;
    // With no icon to fly to, the coin is collected at once, so a view that exists still gets its
    // amount.
    if (!view || !icon) return Collect();
    Engine::SceneNode& node = Node();
    const float w = static_cast<float>(Engine::Application::ScreenWidth());
    const float h = static_cast<float>(Engine::Application::ScreenHeight());
    // The spread follows the shorter screen side: 1920 by 1080 gives 48.6.
    const float d = std::min(w, h) * FLOATING_CURRENCY_SPREAD_FACTOR;

    // Both scales are worked out before the coin shrinks to 0.01, or the pop-in would grow to
    // almost nothing. The end scale is converted from the icon's world scale because the two nodes
    // may have different parents.
    const float s = node.LocalScale().x;
    const Engine::Vector3 endScale = SceneNodeExtensions::GetLocalScaleFromWorldScale(node, icon->Node().LossyScale());
    node.SetLocalScale({0.01f, 0.01f, 0.01f});
    sequence_ = Engine::Tweens::NewSequence();
    sequence_->SetUnscaledTime(true);
    sequence_->Append(
        Engine::Tweens::Scale(node, s * FLOATING_CURRENCY_OVERSCALING_FACTOR, FLOATING_CURRENCY_DURATION_FADE_IN)
            ->SetEase(Engine::Ease::OutBack)
            .shared_from_this());

    Engine::Vector3 start = node.Position();
    const Engine::Vector3 end = icon->Node().Position();
    Engine::Vector3 centre{w / 2, h / 2, 0};
    if (image_) centre = LayoutRectExtensions::ScreenToWorldPoint(image_->Layout(), {w / 2, h / 2});
    // The curve bends through a point halfway between the middle of the route and the screen
    // centre: x from 0 to 1000 with the centre at 960 gives 730. A random shift of up to 2d per
    // axis then keeps coins from sharing one path.
    Engine::Vector3 middle = ((start + end) / 2 + centre) / 2;
    middle.x += Engine::Random::Range(0.0f, 2 * d);
    middle.y += Engine::Random::Range(0.0f, 2 * d);
    middle.z = 0;
    if (spreadOnStart) {
        const float angle = Engine::Random::Range(-180.0f, 180.0f) * 3.14159265f / 180.0f;
        // Changing start itself also makes the flight path below begin where the spread ends. The
        // coin lands exactly d away, in a random direction.
        start += Engine::Vector3{d * std::cos(angle), d * std::sin(angle), 0};
        sequence_->Join(Engine::Tweens::Move(node, start, FLOATING_CURRENCY_DURATION_FADE_IN)
                            ->SetEase(Engine::Ease::OutQuint)
                            .shared_from_this());
        // The delay applies only to spreading coins; the others fly as soon as they have popped
        // in.
        if (delay > 0) sequence_->AppendInterval(delay);
    }
    sequence_->Append(Engine::Tweens::Path(node, {start, middle, end}, FLOATING_CURRENCY_DURATION_FLY,
                                           Engine::PathType::CatmullRom, 10)
                          ->SetEase(Engine::Ease::InOutSine)
                          .shared_from_this());
    sequence_->Join(Engine::Tweens::Scale(node, endScale, FLOATING_CURRENCY_DURATION_FLY)
                        ->SetEase(Engine::Ease::InSine)
                        .shared_from_this());
    const Engine::Ref<FloatingCurrency> self(this);
    // Captures a Ref instead of the raw pointer, so completion does nothing if the component is
    // gone.
    sequence_->OnComplete([self] {
        if (self) self->Collect();
    });
    sequence_->LinkTo(Owner());
}

void FloatingCurrency::Collect() {
    // Dropped first because Despawn can lead back through OnDespawned to Kill, which then finds no
    // sequence to stop.
    sequence_.reset();
    if (WalletView* view = walletView_.Get()) view->DepositAmount(amount_);
    // Forgetting the view means a second Collect pays nothing.
    walletView_.Reset();
    Engine::ObjectPool& pool = Engine::World::Current().System<Engine::ObjectPool>();
    // A coin that did not come from the pool cannot be returned to it and is just deactivated.
    if (pool.IsSpawned(Owner()))
        pool.Despawn(Owner());
    else
        Owner().SetActive(false);
}

}  // namespace KorVane::Wallet

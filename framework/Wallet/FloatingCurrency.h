#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/pool/IPoolable.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Image;
}

namespace KorVane::Wallet {

class WalletView;

// A pooled coin that pops in, may spread, flies a curve to its wallet view's icon and adds
// its units to the view's figure on arrival. It flies on unscaled time, so a screen that
// slows or stops the game does not strand it.
class FloatingCurrency : public Engine::Component, public Engine::IPoolable {
    BRAKMOR_REFLECTED(FloatingCurrency, Engine::Component)

public:
    static constexpr float FLOATING_CURRENCY_DURATION_FADE_IN = 0.4f;
    static constexpr float FLOATING_CURRENCY_DURATION_FLY = 1.0f;
    static constexpr float FLOATING_CURRENCY_SPREAD_FACTOR = 0.045f;
    static constexpr float FLOATING_CURRENCY_OVERSCALING_FACTOR = 1.15f;

    void OnCreate() override;
    void OnSpawned() override {}
    void OnDespawned() override;
    void OnDestroy() override;

    FloatingCurrency& Initialize(WalletView& view, std::int32_t amount = 1);
    // On the coin canvas.
    FloatingCurrency& Position(Engine::Vector2 canvasPosition);
    // The main camera's screen point of a world position.
    FloatingCurrency& Position(Engine::Vector3 worldPosition);
    void Animate(bool spreadOnStart = false, float delay = 0.05f);
    void Collect();

    std::int32_t Amount() const { return amount_; }
    bool Flying() const { return sequence_ && sequence_->IsActive(); }

private:
    void Kill();

    Engine::SequencePtr sequence_;
    Engine::Ref<Engine::Image> image_;
    Engine::Ref<WalletView> walletView_;
    std::int32_t amount_ = 1;
};

}  // namespace KorVane::Wallet

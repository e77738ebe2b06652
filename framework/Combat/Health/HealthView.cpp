/*
 * Glides a displayed hit-point value towards the real one and derives the bar's opacity from the
 * change. OnCreate subscribes to the health's events, whose handlers refill the opacity and wake
 * the object; OnUpdate then moves the value, redraws the fill and fades or hides the bar. The
 * subscriptions last until OnDestroy, not until the object is switched off, which is how a hidden
 * bar can reappear.
 */
#include "framework/Combat/Health/HealthView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/Combat/Health/Health.h"

namespace KorVane::Combat::Health {

BRAKMOR_REFLECT(HealthView) {
    type.Field("Health", &HealthView::Health);
    type.Field("AutoHide", &HealthView::AutoHide);
    type.Field("ChangeSpeed", &HealthView::ChangeSpeed);
}

void HealthView::OnCreate() {
    if (!Health) Health = FindHealth();
    KorVane::Combat::Health::Health* health = Health.Get();
    if (!health) {
        Engine::Log::Error("Health bar '" + Owner().Name() + "' has no Health to show; it stays idle.");
        return;
    }
    damaged_ = health->OnDamaged.SubscribeScoped([this](float change) { Show(change); });
    healed_ = health->OnHealed.SubscribeScoped([this](float change) { Show(change); });
}

void HealthView::OnDestroy() {
    damaged_.Reset();
    healed_.Reset();
}

float HealthView::Fraction() const {
    const KorVane::Combat::Health::Health* health = Health.Get();
    if (!health || !(health->MaxHealth > 0)) return 0;
    return std::clamp(currentValue_ / health->MaxHealth, 0.0f, 1.0f);
}

// Takes over the current hit points directly, so a new bar does not glide up from 0.
void HealthView::OnStart() {
    ActivateForFirstFrame();
    animating_ = false;
    const KorVane::Combat::Health::Health* health = Health.Get();
    currentValue_ = health ? health->CurrentHealth() : 0;
    alpha_ = AutoHide ? 0 : STARTING_ALPHA;
    if (AutoHide)
        Owner().SetActive(false);
    else
        ApplyOpacity(std::min(alpha_, 1.0f));
}

void HealthView::OnUpdate() {
    Align();
    const KorVane::Combat::Health::Health* health = Health.Get();
    if (!health) return;
    const float target = health->CurrentHealth();
    // The step is proportional to the gap: a gap of 50 with ChangeSpeed 100, a maximum of 100 and
    // a 0.02 s frame moves 1 point. A step as large as the gap lands on the target instead of
    // overshooting.
    const float d = std::fabs(currentValue_ - target);
    // A zero maximum has no rate to glide at: show the value as it is.
    const float step = health->MaxHealth > 0 ? d * Engine::Time::DeltaTime() * ChangeSpeed / health->MaxHealth : d;
    if (d <= step)
        currentValue_ = target;
    else
        currentValue_ += currentValue_ < target ? step : -step;
    animating_ = d > 0.01f;
    UpdateFillbar();
    UpdateVisibility();
}

void HealthView::Show(float) {
    alpha_ = STARTING_ALPHA;
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
}

void HealthView::Hide() {
    if (!Owner().ActiveSelf()) return;
    CopyFillToPrevious();
    Owner().SetActive(false);
}

void HealthView::UpdateFillbar() { DrawFill(Fraction()); }

// Fading takes 0.65 off alpha per second, so from 2 the bar stays opaque for about 1.5 s and needs
// as long again to vanish. Death hides it at once, but only with AutoHide set.
void HealthView::UpdateVisibility() {
    if (!AutoHide) return;
    if (animating_)
        alpha_ = STARTING_ALPHA;
    else
        alpha_ = std::max(0.0f, alpha_ - FADE_OUT_DURATION * Engine::Time::DeltaTime());
    const KorVane::Combat::Health::Health* health = Health.Get();
    if (health && !health->IsAlive()) {
        animating_ = false;
        alpha_ = 0;
        Hide();
        return;
    }
    if (alpha_ > 0)
        ApplyOpacity(std::min(alpha_, 1.0f));
    else
        Hide();
}

}  // namespace KorVane::Combat::Health

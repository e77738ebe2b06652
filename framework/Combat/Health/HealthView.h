#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Combat::Health {

class Health;

// What the three health bars share: a shown value that glides towards the health's hit points,
// an opacity budget that jumps to 2 at every change and decays, and a hide when it runs out or
// the health dies. The variants only draw the fill, apply the opacity and place themselves.
class HealthView : public Engine::Component {
    BRAKMOR_REFLECTED(HealthView, Engine::Component)

public:
    static constexpr float FADE_OUT_DURATION = 0.65f;
    static constexpr float STARTING_ALPHA = 2;

    Engine::Ref<KorVane::Combat::Health::Health> Health;
    bool AutoHide = true;
    // Hit points per second per full bar.
    float ChangeSpeed = 100;

    float CurrentValue() const { return currentValue_; }
    bool Animating() const { return animating_; }
    float Alpha() const { return alpha_; }
    bool IsVisible() const { return alpha_ > 0; }
    // The fraction the fill shows: the shown value over the maximum, in 0..1.
    float Fraction() const;

    virtual void Show(float healthChange);
    virtual void Hide();
    virtual void UpdateFillbar();
    virtual void UpdateVisibility();

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;

protected:
    // The health this bar shows when none is set on the template.
    virtual KorVane::Combat::Health::Health* FindHealth() const { return nullptr; }
    virtual void ActivateForFirstFrame() {}
    virtual void Align() {}
    virtual void DrawFill(float fraction) = 0;
    virtual void ApplyOpacity(float opacity) = 0;
    virtual void CopyFillToPrevious() = 0;

private:
    Engine::Subscription damaged_;
    Engine::Subscription healed_;
    float currentValue_ = 0;
    bool animating_ = false;
    float alpha_ = 0;
};

}  // namespace KorVane::Combat::Health

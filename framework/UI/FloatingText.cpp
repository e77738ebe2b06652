/*
 * Lets a caller place, fill and colour a text, then play one animation that hands it back to the
 * pool on completion. The setters write straight to the text field or node, so they belong before
 * Animate: one animation reads the alpha and the other the local height when it starts. sequence_
 * holds the current animation, and KillSequence ends it before another starts and on despawn or
 * destruction. Without a text field, text and colour calls do nothing, while scaling and rising
 * still run.
 */
#include "framework/UI/FloatingText.h"

#include <charconv>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::UI {

BRAKMOR_REFLECT(FloatingText) {}

namespace {
void AppendNumber(std::string& out, int number) {
    // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // returned end pointer sets the length.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}
}  // namespace

void FloatingText::OnCreate() {
    text_ = Owner().GetComponent<Engine::TextField>();
    // Taken before any setter or fade can change it, because OnSpawned restores this colour on
    // each reuse.
    if (Engine::TextField* text = text_.Get()) templateColor_ = text->GetColor();
}

void FloatingText::OnSpawned() {
    // A reused text starts with the template's colour.
    if (Engine::TextField* text = text_.Get()) text->SetColor(templateColor_);
}

void FloatingText::OnDespawned() { KillSequence(); }

void FloatingText::OnDestroy() { KillSequence(); }

// Safe to call with no animation. A killed sequence is also dropped, so Animating() reports false
// afterwards.
void FloatingText::KillSequence() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

FloatingText& FloatingText::ScreenPosition(Engine::Vector2 point) {
    // A rectangle never laid out takes a move for its starting place and puts the text back at
    // its anchored position in the next pass: lay it out first, so the move is kept.
    if (const auto* rect = Owner().GetComponent<Engine::LayoutRect>()) rect->RefreshLayout();
    Node().SetPosition({point.x, point.y, 0});
    return *this;
}

FloatingText& FloatingText::Position(Engine::Vector2 point) {
    if (auto* rect = Owner().GetComponent<Engine::LayoutRect>()) rect->SetAnchoredPosition(point);
    return *this;
}

FloatingText& FloatingText::Position(Engine::Vector3 worldPoint) {
    // Without a main camera the text stays where it is and the chain goes on.
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        ScreenPosition({screen.x, screen.y});
    }
    return *this;
}

FloatingText& FloatingText::Text(std::string_view text) {
    if (Engine::TextField* field = text_.Get()) field->Text = std::string(text);
    return *this;
}

FloatingText& FloatingText::Number(int number) {
    std::string& sb = Helpers::Utils::SB();
    AppendNumber(sb, number);
    return Text(sb);
}

FloatingText& FloatingText::Score(int score) {
    std::string& sb = Helpers::Utils::SB();
    // to_chars writes a minus sign but never a plus: 25 becomes "+25", 0 stays "0" and -5 stays
    // "-5".
    if (score > 0) sb += '+';
    AppendNumber(sb, score);
    return Text(sb);
}

FloatingText& FloatingText::ColorWithoutAlpha(Engine::Color color) {
    // Keeping the field's alpha lets a caller recolour a text without undoing its transparency.
    if (Engine::TextField* field = text_.Get()) field->SetColor({color.r, color.g, color.b, field->GetColor().a});
    return *this;
}

FloatingText& FloatingText::Color(Engine::Color color) {
    if (Engine::TextField* field = text_.Get()) field->SetColor(color);
    return *this;
}

FloatingText& FloatingText::Color(float r, float g, float b, float a) { return Color(Engine::Color(r, g, b, a)); }

void FloatingText::Animate(FloatingTextAnimation animation) {
    switch (animation) {
        case FloatingTextAnimation::RisingVanish: AnimateRisingVanish(RISING_VANISH_HEIGHT); break;
        case FloatingTextAnimation::ExplodingScore: AnimateExplodingScore(); break;
        default: break;
    }
}

void FloatingText::AnimateExplodingScore() {
    // The old sequence must stop before the alpha is read and the start values are set, or two
    // animations would drive the same node and text.
    KillSequence();
    Engine::TextField* text = text_.Get();
    Engine::SceneNode& node = Node();
    float target = 1;
    if (text) {
        Engine::Color c = text->GetColor();
        // The fade-in ends at the alpha the caller chose, not at 1: a text set to alpha 0.6 starts
        // at 0 and returns to 0.6.
        target = c.a;
        c.a = 0;
        text->SetColor(c);
    }
    node.SetLocalScale({0.1f, 0.1f, 0.1f});
    sequence_ = Engine::Tweens::NewSequence();
    sequence_->Append(Engine::Tweens::Scale(node, 1.0f, FLOATING_TEXT_EXPLODING_SCORE_DURATION_FADE_IN)
                          ->SetEase(Engine::Ease::InCirc)
                          .shared_from_this());
    // Join runs the fade alongside the scale step appended just before it, so this order pairs
    // them. The three appended steps last 0.15 + 0.75 + 0.25 = 1.15 s.
    if (text)
        sequence_->Join(Engine::UiTweens::Fade(*text, target, FLOATING_TEXT_EXPLODING_SCORE_DURATION_FADE_IN)
                            ->SetEase(Engine::Ease::InCirc)
                            .shared_from_this());
    sequence_->Append(Engine::Tweens::Scale(node, 1.2f, FLOATING_TEXT_EXPLODING_SCORE_DURATION_HOLD));
    sequence_->Append(Engine::Tweens::Scale(node, 10.0f, FLOATING_TEXT_EXPLODING_SCORE_DURATION_FADE_OUT)
                          ->SetEase(Engine::Ease::OutCirc)
                          .shared_from_this());
    if (text)
        sequence_->Join(Engine::UiTweens::Fade(*text, 0, FLOATING_TEXT_EXPLODING_SCORE_DURATION_FADE_OUT)
                            ->SetEase(Engine::Ease::OutCirc)
                            .shared_from_this());
    // The callback holds a Ref instead of a bare this, so it can test whether the component still
    // exists when the sequence completes.
    const Engine::Ref<FloatingText> self(this);
    sequence_->OnComplete([self] {
        if (self) self->ReturnToPool();
    });
    sequence_->LinkTo(Owner());
}

void FloatingText::AnimateRisingVanish(float height) {
    KillSequence();
    Engine::SceneNode& node = Node();
    sequence_ = Engine::Tweens::NewSequence();
    // The target is fixed from the local height at this moment: starting at y = 40 with height
    // 100, the text ends at 140. Moving the node must therefore come before this call.
    sequence_->Append(
        Engine::Tweens::MoveLocalY(node, node.LocalPosition().y + height, FLOATING_TEXT_RISING_VANISH_DURATION_FADE_OUT)
            ->SetEase(Engine::Ease::Linear)
            .shared_from_this());
    if (Engine::TextField* text = text_.Get())
        sequence_->Join(Engine::UiTweens::Fade(*text, 0, FLOATING_TEXT_RISING_VANISH_DURATION_FADE_OUT)
                            ->SetEase(Engine::Ease::Linear)
                            .shared_from_this());
    const Engine::Ref<FloatingText> self(this);
    sequence_->OnComplete([self] {
        if (self) self->ReturnToPool();
    });
    sequence_->LinkTo(Owner());
}

void FloatingText::ReturnToPool() {
    // Dropped first because the sequence has completed: a KillSequence reached through the despawn
    // then finds nothing to kill.
    sequence_.reset();
    Engine::ObjectPool& pool = Engine::World::Current().System<Engine::ObjectPool>();
    // A text made outside the pool has nowhere to go back to: it just disappears.
    if (pool.IsSpawned(Owner()))
        pool.Despawn(Owner());
    else
        Owner().SetActive(false);
}

}  // namespace KorVane::UI

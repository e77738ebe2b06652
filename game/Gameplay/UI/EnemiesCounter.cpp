/*
 * Keeps one number and derives the badge's text, visibility and colours from it again on each
 * SetNumber. The normal colours are read from the widgets the first time Initialize runs.
 * SetNumberText calls it before painting, so a number may be set even before OnCreate.
 */
#include "game/Gameplay/UI/EnemiesCounter.h"

#include <string>

#include "engine/core/SceneObject.h"

namespace Brakmor {

BRAKMOR_REFLECT(EnemiesCounter) {
    type.Field("Icon", &EnemiesCounter::Icon);
    type.Field("HideIfZero", &EnemiesCounter::HideIfZero);
    type.Field("BackColorComplete", &EnemiesCounter::BackColorComplete);
    type.Field("ForeColorComplete", &EnemiesCounter::ForeColorComplete);
}

void EnemiesCounter::OnCreate() { Initialize(); }

void EnemiesCounter::Initialize() {
    // A second pass could take the grey colours of a badge at zero for its defaults, so only the
    // first pass reads them.
    if (initialized_) return;
    Engine::TextField* text = Owner().GetComponent<Engine::TextField>();
    if (!text) text = Owner().GetComponentInChildren<Engine::TextField>(true);
    text_ = text;
    if (text) textDefault_ = text->GetColor();
    back_ = Owner().GetComponent<Engine::Image>();
    if (const Engine::Image* back = back_.Get()) backDefault_ = back->GetColor();
    if (const Engine::Image* icon = Icon.Get()) iconDefault_ = icon->GetColor();
    initialized_ = true;
}

void EnemiesCounter::SetNumber(int number) {
    number_ = number;
    SetNumberText();
}

void EnemiesCounter::SetNumberText() {
    Initialize();
    Engine::TextField* text = text_.Get();
    if (text) text->Text = std::to_string(number_);
    // With HideIfZero set, 0 hides the badge and 3 shows it; a negative number counts as nonzero
    // and shows too.
    const bool visible = number_ != 0 || !HideIfZero;
    if (Owner().ActiveSelf() != visible) Owner().SetActive(visible);
    Engine::Image* back = back_.Get();
    Engine::Image* icon = Icon.Get();
    if (number_ != 0) {
        if (back) back->SetColor(backDefault_);
        if (icon) icon->SetColor(iconDefault_);
        // The number takes the icon's colour; a badge without an icon keeps the number's own.
        if (text) text->SetColor(icon ? iconDefault_ : textDefault_);
    } else {
        if (back) back->SetColor(BackColorComplete);
        if (icon) icon->SetColor(ForeColorComplete);
        if (text) text->SetColor(ForeColorComplete);
    }
}

}  // namespace Brakmor

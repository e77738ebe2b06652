/*
 * Shows an integer that is either set by hand or polled from a function. SetNumber, Initialize and
 * OnAfterUpdate store the value in number_, and SetNumberText writes it to the label and sets the
 * group's alpha.
 */
#include "framework/UI/NumberView.h"

#include <charconv>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::UI {

BRAKMOR_REFLECT(NumberView) { type.Field("HideIfZero", &NumberView::HideIfZero); }

void NumberView::OnCreate() {
    Engine::TextField* text = Owner().GetComponent<Engine::TextField>();
    if (!text) text = Owner().GetComponentInChildren<Engine::TextField>(true);
    text_ = text;
    canvasGroup_ = Owner().GetComponent<Engine::CanvasGroup>();
    if (canvasGroup_ && HideIfZero) canvasGroup_->Alpha = 0;
}

void NumberView::SetNumber(int number) {
    // number_ starts at 0, so a first SetNumber(0) writes nothing and the label keeps its existing
    // text.
    if (number == number_) return;
    number_ = number;
    SetNumberText();
}

void NumberView::Initialize(std::function<int()> valueFunction) {
    valueFunction_ = std::move(valueFunction);
    number_ = valueFunction_ ? valueFunction_() : 0;
    // Written without comparing, so the label is right even when the first value equals number_.
    // An empty function shows 0 and stops the polling.
    SetNumberText();
}

void NumberView::OnAfterUpdate() {
    // With a function bound, its value replaces a number given to SetNumber at the next poll.
    if (!valueFunction_) return;
    const int n = valueFunction_();
    if (n != number_) {
        number_ = n;
        SetNumberText();
    }
}

void NumberView::SetNumberText() {
    if (Engine::TextField* text = text_.Get()) {
        std::string& sb = Helpers::Utils::SB();
        char digits[16];
        sb.append(digits, std::to_chars(digits, digits + sizeof digits, number_).ptr);
        text->Text = sb;
    }
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->Alpha = HideIfZero && number_ == 0 ? 0.0f : 1.0f;
}

}  // namespace KorVane::UI

/*
 * Keeps one progress value and writes it to an image fill and a label. SetProgress stores it and
 * calls UpdateProgress, which passes the raw value to the fill and FormatPercent's text to the
 * label; either target may be absent.
 */
#include "framework/UI/Gauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::UI {

BRAKMOR_REFLECT(Gauge) { type.Field("ProgressBar", &Gauge::ProgressBar).Field("Text", &Gauge::Text); }

void Gauge::SetProgress(float progress) {
    progress_ = progress;
    UpdateProgress();
}

void Gauge::FormatPercent(std::string& out, float progress) {
    // NaN and infinities would print as words without digits, so they are shown as 0%.
    if (!std::isfinite(progress)) progress = 0;
    // Seven significant digits of the float, moved two places and rounded half away from
    // zero on the decimal digits, so 0.125 shows 13% and 0.565 shows 57%.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(progress));
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // The exponent counts from the first digit: 0.456 prints as 4.560000e-01, so -1 + 3 = 2 digits
    // are whole, giving "45" with next '6', hence 46%.
    const int integerDigits = exponent + 3;  // of value x 100
    std::string whole;
    char next = '0';
    if (integerDigits > 0) {
        for (int i = 0; i < integerDigits; ++i)
            whole += i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
        if (integerDigits < static_cast<int>(digits.size())) next = digits[static_cast<size_t>(integerDigits)];
    } else if (integerDigits == 0) {
        // For 0.005 the first digit is the tenths digit of the percentage, so 0.5 rounds to 1%.
        // Smaller exponents leave next at '0'.
        next = digits[0];
    }
    if (whole.empty()) whole = "0";
    if (next >= '5') {
        int i = static_cast<int>(whole.size()) - 1;
        // The carry runs through trailing nines: 0.996 gives "99" with next '6', becomes "00",
        // then gains a leading 1 for 100%.
        for (; i >= 0 && whole[static_cast<size_t>(i)] == '9'; --i) whole[static_cast<size_t>(i)] = '0';
        if (i < 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[static_cast<size_t>(i)];
    }
    // The minimum keeps one digit when all are zero: "000" becomes "0".
    const size_t first = std::min(whole.find_first_not_of('0'), whole.size() - 1);
    whole.erase(0, first);
    // The sign is decided after rounding, so -0.001 shows 0% and not -0%.
    if (negative && whole != "0") out += '-';
    out += whole;
    out += '%';
}

void Gauge::UpdateProgress() {
    if (Engine::Image* bar = ProgressBar.Get()) bar->FillAmount = progress_;
    if (Engine::TextField* text = Text.Get()) {
        std::string& sb = Helpers::Utils::SB();
        FormatPercent(sb, progress_);
        text->Text = sb;
    }
}

}  // namespace KorVane::UI

/*
 * Draws one achievement as a filled bar with a star at each tier goal. UpdateView stores a copy,
 * and UpdateProgress derives the fill and text from it, then places the stars. A size change of
 * the gauge's own rect repeats only the placing, since the fill is a ratio and does not depend on
 * width. The star texts are looked up once at creation and reused for each layout.
 */
#include "framework/Achievements/AchievementGauge.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Achievements/Achievement.h"

namespace KorVane::Achievements {

BRAKMOR_REFLECT(AchievementGauge) {
    type.Field("BronzeStar", &AchievementGauge::BronzeStar)
        .Field("SilverStar", &AchievementGauge::SilverStar)
        .Field("GoldStar", &AchievementGauge::GoldStar);
}

namespace {
Engine::TextField* TextUnder(const Engine::Ref<Engine::Image>& star) {
    return star ? star->Owner().GetComponentInChildren<Engine::TextField>(true) : nullptr;
}
}  // namespace

void AchievementGauge::OnCreate() {
    bronzeText_ = TextUnder(BronzeStar);
    silverText_ = TextUnder(SilverStar);
    goldText_ = TextUnder(GoldStar);
    if (auto* rect = Owner().GetComponent<Engine::LayoutRect>()) {
        watchedRect_ = rect;
        // The callback captures this, so OnDestroy has to remove it; the rect and the id are kept
        // for that purpose.
        sizeChangedId_ = rect->SizeChanged.Subscribe([this](Engine::LayoutRect&) { LayoutMarkers(); });
    }
}

void AchievementGauge::OnDestroy() {
    if (Engine::LayoutRect* rect = watchedRect_.Get()) rect->SizeChanged.Unsubscribe(sizeChangedId_);
}

void AchievementGauge::UpdateView(const Achievement& achievement) {
    // The copy does not follow the original: later progress shows only after another UpdateView.
    achievement_ = achievement;
    UpdateProgress();
}

void AchievementGauge::UpdateProgress() {
    // Nothing is drawn until UpdateView has supplied an achievement.
    if (!achievement_) return;
    const Achievement& a = *achievement_;
    const std::int32_t next = a.GetNextGoal();
    progress_ = static_cast<float>(a.Progress());
    const bool gold = a.State == AchievementState::gold;
    // A goal of 0 or less (a progress lowered at gold) reads as a full bar, never NaN.
    const float fill = gold || next <= 0 ? 1.0f : static_cast<float>(a.Progress()) / static_cast<float>(next);
    if (ProgressBar) ProgressBar->FillAmount = fill;
    if (Text)
        Text->Text = gold ? std::to_string(a.Progress()) : std::to_string(a.Progress()) + " / " + std::to_string(next);
    LayoutMarkers();
}

void AchievementGauge::PlaceMarker(Engine::Image* marker, Engine::TextField* text, float x, int goal, bool shown) {
    // An unassigned star is skipped together with its text.
    if (!marker) return;
    marker->Owner().SetActive(shown);
    marker->Layout().SetAnchoredPosition({x, 0});
    if (text) text->Text = std::to_string(goal);
}

void AchievementGauge::LayoutMarkers() {
    if (!achievement_) return;
    const Achievement& a = *achievement_;
    // Marker positions are scaled to the bar's width, not to that of the rect being watched;
    // without a bar they all land at 0.
    const float w = ProgressBar ? ProgressBar->Layout().Size().x : 0;
    const std::int32_t next = a.GetNextGoal();
    const int g1 = a.GetGoalByState(AchievementState::bronze);
    const int g2 = a.GetGoalByState(AchievementState::silver);
    const int g3 = a.GetGoalByState(AchievementState::gold);
    // The bar's full width stands for the next goal. At silver with goals 10, 50 and 100 and a
    // width of 400, bronze sits at 40, silver at 200 and gold at the end.
    auto at = [&](int goal) {
        if (next <= 0) return w;
        return w * static_cast<float>(goal) / static_cast<float>(next);
    };
    // Hidden first because the gauge may have shown a higher tier before; the cases below turn on
    // the ones they need. Bronze is placed in every case.
    if (SilverStar) SilverStar->Owner().SetActive(false);
    if (GoldStar) GoldStar->Owner().SetActive(false);
    switch (a.State) {
        case AchievementState::locked: PlaceMarker(BronzeStar.Get(), bronzeText_.Get(), w, g1, true); break;
        case AchievementState::bronze:
            PlaceMarker(BronzeStar.Get(), bronzeText_.Get(), at(g1), g1, true);
            PlaceMarker(SilverStar.Get(), silverText_.Get(), w, g2, true);
            break;
        case AchievementState::silver:
            PlaceMarker(BronzeStar.Get(), bronzeText_.Get(), at(g1), g1, true);
            PlaceMarker(SilverStar.Get(), silverText_.Get(), at(g2), g2, true);
            PlaceMarker(GoldStar.Get(), goldText_.Get(), w, g3, true);
            break;
        case AchievementState::gold:
            // At gold the next goal is the progress itself, so the stars move left as it grows: at
            // progress 200 and width 400, a gold goal of 100 sits at 200.
            PlaceMarker(BronzeStar.Get(), bronzeText_.Get(), at(g1), g1, true);
            PlaceMarker(SilverStar.Get(), silverText_.Get(), at(g2), g2, true);
            PlaceMarker(GoldStar.Get(), goldText_.Get(), at(g3), g3, true);
            break;
    }
}

}  // namespace KorVane::Achievements

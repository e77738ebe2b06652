#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Achievements/Achievement.h"
#include "framework/UI/Gauge.h"

namespace Engine {
class Image;
class LayoutRect;
class TextField;
}  // namespace Engine

namespace KorVane::Achievements {

// The progress bar of a list entry: "progress / next goal", with the tier goals marked by
// the stars along the bar.
class AchievementGauge : public UI::Gauge {
    BRAKMOR_REFLECTED(AchievementGauge, UI::Gauge)

public:
    Engine::Ref<Engine::Image> BronzeStar;
    Engine::Ref<Engine::Image> SilverStar;
    Engine::Ref<Engine::Image> GoldStar;

    // Shows a copy of the achievement as it is now (the list entry refreshes it).
    void UpdateView(const Achievement& achievement);
    void UpdateProgress() override;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void LayoutMarkers();
    static void PlaceMarker(Engine::Image* marker, Engine::TextField* text, float x, int goal, bool shown);

    std::optional<Achievement> achievement_;
    Engine::Ref<Engine::TextField> bronzeText_, silverText_, goldText_;
    Engine::Ref<Engine::LayoutRect> watchedRect_;
    Engine::Event<Engine::LayoutRect&>::Id sizeChangedId_ = 0;
};

}  // namespace KorVane::Achievements

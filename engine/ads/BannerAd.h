#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;

// A banner of the stand-in: once loaded, a labelled strip along the top or bottom edge of
// the screen, drawn above the game's canvases. Destroying it (or the object) removes the strip.
class BannerAd : public std::enable_shared_from_this<BannerAd> {
public:
    static constexpr int SORTING_ORDER = 900;

    BannerAd(std::string unitId, BannerSize size, BannerPosition position);
    ~BannerAd();
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    // The full-width banner size for the current screen.
    static BannerSize AdaptiveSize(int width);

    // Answers after the service's delay with a loaded or a load-failed event.
    void LoadAd(const AdRequest& request);
    float GetHeightInPixels() const { return static_cast<float>(size_.Height); }
    float GetWidthInPixels() const { return static_cast<float>(size_.Width); }
    BannerPosition Position() const { return position_; }
    const std::string& UnitId() const { return unitId_; }
    bool IsShown() const { return static_cast<bool>(strip_); }
    void Destroy();

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;

private:
    void ShowStrip();

    std::string unitId_;
    BannerSize size_;
    BannerPosition position_;
    bool destroyed_ = false;
    Ref<SceneObject> strip_;
};

}  // namespace Engine

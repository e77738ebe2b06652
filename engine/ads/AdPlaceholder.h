#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class Button;
class FullScreenAd;
class SceneObject;
class TextField;

// The stand-in's full-screen ad: "Advertisement", a countdown on unscaled time, then a close
// button. Closing it, or its object going away with its scene, closes the ad.
class AdPlaceholder : public Component {
    BRAKMOR_REFLECTED(AdPlaceholder, Component)
public:
    static constexpr int SORTING_ORDER = 1000;

    // Builds the screen in the active scene.
    static AdPlaceholder* Open(FullScreenAd& ad, float countdown);

    void OnUpdate() override;
    void OnDestroy() override;

    // What the close button does (also for tests): removes the screen.
    void Close();
    // Waits out the countdown at once.
    void SkipCountdown() { remaining_ = 0; }
    float Remaining() const { return remaining_; }
    bool CanClose() const;
    // The ad went away first.
    void Detach() { ad_ = nullptr; }

private:
    void RefreshText();

    FullScreenAd* ad_ = nullptr;
    float remaining_ = 0;
    bool countdownDone_ = false;
    Ref<TextField> countdownText_;
    Ref<Button> closeButton_;
};

}  // namespace Engine

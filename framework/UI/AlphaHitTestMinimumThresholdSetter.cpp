/*
 * Copies the configured alpha threshold to the image once, at creation, and then destroys itself.
 */
#include "framework/UI/AlphaHitTestMinimumThresholdSetter.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace KorVane::Helpers::UI {

BRAKMOR_REFLECT(AlphaHitTestMinimumThresholdSetter) {
    type.Field("alphaThreshold", &AlphaHitTestMinimumThresholdSetter::alphaThreshold)
        .Field("image", &AlphaHitTestMinimumThresholdSetter::image);
}

void AlphaHitTestMinimumThresholdSetter::OnCreate() {
    if (Engine::Image* target = image.Get()) target->AlphaHitTestMinimumThreshold = alphaThreshold;
    // Runs even when no image is set, so the component does not linger.
    Engine::World::Current().Destroy(*this);
}

}  // namespace KorVane::Helpers::UI

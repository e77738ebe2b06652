/*
 * Puts the consent question on a full-screen panel and reports the outcome to its form. Both
 * buttons lead to Answer, which tells the form and then destroys the object; if the object goes
 * away unanswered, OnDestroy reports that instead.
 */
#include "engine/ads/ConsentFormScreen.h"

#include <utility>

#include "engine/ads/AdScreens.h"
#include "engine/ads/ConsentForm.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace Engine {

BRAKMOR_REFLECT(ConsentFormScreen) {}

ConsentFormScreen* ConsentFormScreen::Open(ConsentForm& form) {
    SceneObject& root = AdScreens::Root("ConsentForm", SORTING_ORDER, false);
    auto* self = root.AddComponent<ConsentFormScreen>();
    self->form_ = &form;
    SceneObject& panel = AdScreens::Panel(root, {0.95f, 0.95f, 0.93f, 1});
    AdScreens::Label(panel, "Your privacy", 48, 170, 70).SetColor({0.1f, 0.1f, 0.12f, 1});
    AdScreens::Label(panel, "This game shows ads to stay free. May the ads use data about this device?", 26, 50, 150)
        .SetColor({0.2f, 0.2f, 0.22f, 1});
    const Ref<ConsentFormScreen> ref(self);
    auto answer = [ref] {
        if (ref) ref->Answer();
    };
    AdScreens::MakeButton(panel, "Agree", 150, -130, {0.63f, 0.72f, 0.33f, 1}).OnClick.Subscribe(answer);
    AdScreens::MakeButton(panel, "Decline", -150, -130, {0.8f, 0.8f, 0.78f, 1}).OnClick.Subscribe(answer);
    return self;
}

void ConsentFormScreen::Answer() {
    // A second press before the object is gone must not answer again.
    if (answered_) return;
    answered_ = true;
    // form_ is cleared first, so the OnDestroy that follows finds no form and does not report a
    // dismissal on top of the answer.
    if (ConsentForm* form = std::exchange(form_, nullptr)) form->Answered();
    World::Current().Destroy(Owner());
}

void ConsentFormScreen::OnDestroy() {
    if (ConsentForm* form = std::exchange(form_, nullptr)) form->ScreenGone();
}

}  // namespace Engine

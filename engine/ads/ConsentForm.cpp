/*
 * Opens the consent screen and passes its outcome, an answer or the screen going away, to the
 * callback given to Show.
 */
#include "engine/ads/ConsentForm.h"

#include "engine/ads/ConsentFormScreen.h"
#include "engine/ads/ConsentService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

ConsentForm::~ConsentForm() {
    if (ConsentFormScreen* s = screen_.Get()) s->Detach();
}

void ConsentForm::Show(Dismissed dismissed) {
    // While a screen is up, another Show is ignored and its callback is dropped without being
    // called.
    if (screen_) return;
    dismissed_ = std::move(dismissed);
    screen_ = ConsentFormScreen::Open(*this);
}

void ConsentForm::Answered() {
    // Consent is stored and the status set before the callback is queued.
    ConsentService::Current().FormAnswered();
    Finish(true);
}

void ConsentForm::ScreenGone() {
    screen_.Reset();
    Finish(false);
}

void ConsentForm::Finish(bool answered) {
    // Taking the callback out means that one showing delivers one outcome.
    auto done = std::exchange(dismissed_, {});
    if (!done) return;
    // Kept alive until the answer is delivered.
    ConsentService::Current().After(0, [self = shared_from_this(), done = std::move(done), answered] {
        if (answered) {
            done(nullptr);
        } else {
            const FormError error{3, "the form was dismissed without an answer"};
            done(&error);
        }
    });
}

}  // namespace Engine

#pragma once
#include <functional>
#include <memory>

#include "engine/ads/ConsentTypes.h"
#include "engine/core/Ref.h"

namespace Engine {

class ConsentFormScreen;

// A loaded consent form of the stand-in: a full-screen question with two answers. Either
// answer settles consent; the screen going away unanswered dismisses it with an error.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using Dismissed = std::function<void(const FormError*)>;

    ~ConsentForm();
    void Show(Dismissed dismissed);
    bool IsShowing() const { return static_cast<bool>(screen_); }
    ConsentFormScreen* Screen() const { return screen_.Get(); }

    // The screen's side.
    void Answered();
    void ScreenGone();

private:
    void Finish(bool answered);

    Dismissed dismissed_;
    Ref<ConsentFormScreen> screen_;
};

}  // namespace Engine

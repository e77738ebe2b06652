#pragma once
// Tweens of UI components (the UI module sits above tweens). Each tween takes the component
// as its target and stops when the component is destroyed.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

namespace Engine::UiTweens {

inline TweenPtr AnchorPos(LayoutRect& rect, Vector2 to, float duration) {
    LayoutRect* r = &rect;
    auto t = Tweens::Vector2To([r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to,
                               duration);
    t->SetTarget(r).LinkTo(rect);
    return t;
}

inline TweenPtr Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    auto t = Tweens::FloatTo([g] { return g->Alpha; }, [g](float a) { g->Alpha = a; }, alpha, duration);
    t->SetTarget(g).LinkTo(group);
    return t;
}

// Images and texts: the alpha of the graphic's colour.
inline TweenPtr Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    auto t = Tweens::FloatTo([g] { return g->GetColor().a; },
                             [g](float a) {
                                 Color c = g->GetColor();
                                 c.a = a;
                                 g->SetColor(c);
                             },
                             alpha, duration);
    t->SetTarget(g).LinkTo(graphic);
    return t;
}

inline TweenPtr ColorTo(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    auto t = Tweens::ColorTo([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, duration);
    t->SetTarget(g).LinkTo(graphic);
    return t;
}

inline TweenPtr FillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    auto t = Tweens::FloatTo([i] { return i->FillAmount; }, [i](float f) { i->FillAmount = f; }, to, duration);
    t->SetTarget(i).LinkTo(image);
    return t;
}

}  // namespace Engine::UiTweens

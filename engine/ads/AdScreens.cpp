/*
 * Assembles screens in the current world from layout rects, images, text fields and buttons. Root
 * makes the canvas object, and the other builders hang a child under the object they are given, so
 * a screen is built from the root down. Nothing is remembered here: callers get references and
 * keep what they need.
 */
#include "engine/ads/AdScreens.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"

namespace Engine {

namespace {
LayoutRect& Stretch(SceneObject& o) {
    auto* r = o.AddComponent<LayoutRect>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return *r;
}
}  // namespace

SceneObject& AdScreens::Root(std::string_view name, int sortingOrder, bool pixelUnits) {
    SceneObject& root = World::Current().CreateObject(std::string(name));
    Stretch(root);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SortingOrder = sortingOrder;
    // With pixel units the canvas keeps its default scale mode, so a strip height passed to Panel
    // is meant as screen pixels.
    if (!pixelUnits) {
        canvas->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas->ReferenceResolution = {1280, 720};
        canvas->MatchWidthOrHeight = 0.5f;
    }
    return root;
}

SceneObject& AdScreens::Panel(SceneObject& parent, Color color, float height, float anchorY) {
    SceneObject& panel = World::Current().CreateObject("Panel", &parent.Node());
    LayoutRect& r = Stretch(panel);
    // Anchors and pivot sit on the same edge, so the strip grows inward from it: anchorY 1 with
    // height 90 covers the top 90 units.
    if (height > 0) {
        r.SetAnchors({0, anchorY}, {1, anchorY});
        r.SetPivot({0.5f, anchorY});
        r.SetAnchoredPosition({0, 0});
        r.SetSizeDelta({0, height});
    }
    panel.AddComponent<Image>()->SetColor(color);
    return panel;
}

TextField& AdScreens::Label(SceneObject& parent, std::string_view text, float fontSize, float y, float height) {
    SceneObject& o = World::Current().CreateObject("Label", &parent.Node());
    auto* r = o.AddComponent<LayoutRect>();
    r->SetAnchors({0, 0.5f}, {1, 0.5f});
    r->SetAnchoredPosition({0, y});
    // The width is relative to the stretched anchors: 40 units less than the parent, so text wraps
    // at 1240 under a 1280 wide panel.
    r->SetSizeDelta({-40, height});
    auto* field = o.AddComponent<TextField>();
    field->Text = std::string(text);
    field->FontSize = fontSize;
    field->Horizontal = HorizontalAlignment::Center;
    field->Vertical = VerticalAlignment::Middle;
    field->Wrap = true;
    field->SetColor(Color::White());
    return *field;
}

Button& AdScreens::MakeButton(SceneObject& parent, std::string_view label, float x, float y, Color color) {
    // The object's name follows the label, so "Close" makes "CloseButton"; changing the label
    // renames the object too.
    SceneObject& o = World::Current().CreateObject(std::string(label) + "Button", &parent.Node());
    auto* r = o.AddComponent<LayoutRect>();
    r->SetAnchoredPosition({x, y});
    r->SetSizeDelta({240, 64});
    o.AddComponent<Image>()->SetColor(color);
    auto* button = o.AddComponent<Button>();
    // Label makes white text, which is darkened below to stand out on light buttons; its height
    // equals the button's 64.
    TextField& text = Label(o, label, 28, 0, 64);
    text.Bold = true;
    text.SetColor({0.1f, 0.1f, 0.1f, 1});
    return *button;
}

}  // namespace Engine

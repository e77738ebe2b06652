#pragma once
#include <string_view>

#include "engine/math/Color.h"

namespace Engine {

class Button;
class SceneObject;
class TextField;

// Builds the stand-in's screens out of plain UI pieces: a screen-overlay canvas above every
// game canvas, panels, labels and buttons.
class AdScreens {
public:
    // A root object with a canvas scaled like the game's screens (1280 x 720 reference), or
    // one pixel per unit when `pixelUnits`.
    static SceneObject& Root(std::string_view name, int sortingOrder, bool pixelUnits);
    // A stretched panel under `parent`; with `height` > 0 a strip of that height along the
    // bottom (anchorY 0) or top (anchorY 1) instead.
    static SceneObject& Panel(SceneObject& parent, Color color, float height = 0, float anchorY = 0);
    static TextField& Label(SceneObject& parent, std::string_view text, float fontSize, float y, float height);
    static Button& MakeButton(SceneObject& parent, std::string_view label, float x, float y, Color color);
};

}  // namespace Engine

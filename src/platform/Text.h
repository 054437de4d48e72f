#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"
#include "platform/TextAnchor.h"

// UI text laid out inside its RectTransform. fontSize is in canvas units; lines break at '\n'.
class Text : public Component {
  public:
    Watched<std::string> text;
    Watched<float> fontSize = 40;
    Watched<Color> color = Color::White();
    Watched<TextAnchor> alignment = TextAnchor::MiddleCenter;
    Watched<bool> bold = false;
    // Labels do not catch the pointer by default, so a button's label leaves the press to the button.
    bool raycastTarget = false;
};

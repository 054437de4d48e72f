#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/TextAnchor.h"

// UI text laid out inside its RectTransform. fontSize is in canvas units; lines break at '\n'.
class Text : public Component {
  public:
    std::string text;
    float fontSize = 40;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // Labels do not catch the pointer by default, so a button's label leaves the press to the button.
    bool raycastTarget = false;
};

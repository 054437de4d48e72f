#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/TextAnchor.h"

// Text placed in the world at its object's position. fontSize is the line height in world
// units (scaled by the object's scale); anchor says which point of the text sits there.
class TextMesh : public Component {
  public:
    std::string text;
    float fontSize = 0.5f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    int sortingOrder = 0;
};

#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"
#include "platform/TextAnchor.h"

// Text placed in the world at its object's position. fontSize is the line height in world
// units (scaled by the object's scale); anchor says which point of the text sits there.
class TextMesh : public Component {
  public:
    Watched<std::string> text;
    Watched<float> fontSize = 0.5f;
    Watched<Color> color = Color::White();
    Watched<TextAnchor> anchor = TextAnchor::MiddleCenter;
    Watched<bool> bold = false;
    Watched<int> sortingOrder = 0;
};

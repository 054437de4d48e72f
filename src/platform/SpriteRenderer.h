#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/Sprite.h"

// Draws a sprite centred on its object, tinted, in world space. Higher sortingOrder draws
// on top; equal orders draw by z (nearer the viewer, i.e. smaller z, on top).
class SpriteRenderer : public Component {
  public:
    Watched<Sprite> sprite;
    Watched<Color> color = Color::White();
    // The material's colour, multiplied with color: effects that fade or flash a renderer set
    // this one and leave the sprite's own tint alone.
    Watched<Color> materialColor = Color::White();
    Watched<int> sortingOrder = 0;
    Watched<bool> flipX = false;
    Watched<bool> flipY = false;

    Color drawColor() const {
        const Color &c = color, &m = materialColor;
        return {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
};

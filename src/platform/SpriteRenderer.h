#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"

// Draws a sprite centred on its object, tinted, in world space. Higher sortingOrder draws
// on top; equal orders draw by z (nearer the viewer, i.e. smaller z, on top).
class SpriteRenderer : public Component {
  public:
    Sprite sprite;
    Color color = Color::White();
    // The material's colour, multiplied with color: effects that fade or flash a renderer set
    // this one and leave the sprite's own tint alone.
    Color materialColor = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    Color drawColor() const {
        return {color.r * materialColor.r, color.g * materialColor.g, color.b * materialColor.b,
                color.a * materialColor.a};
    }
};

/*
 * Derives walls and bubble sizes from half the view's width: 2.425 gives walls at -2.375 and 2.375
 * and spacing 0.5.
 */
#include "core/PlayField.h"

PlayField PlayField::ForHalfWidth(float halfWidth) {
    PlayField field;
    field.LeftWall = 0.05f - halfWidth;
    field.RightWall = halfWidth - 0.05f;
    field.BUBBLE_RADIUS = (2.f * halfWidth - 0.1f) / 9.5f;
    field.BUBBLE_SCALE = field.BUBBLE_RADIUS / 0.67f;
    field.BUBBLE_COLLIDE_RADIUS = field.BUBBLE_RADIUS - 0.14f;
    return field;
}

#pragma once
#include <string>

#include "platform/MathTypes.h"

// A picture to draw: the name of an SVG under assets/sprites/ (without ".svg"), or one of
// the built-in shapes "builtin/circle", "builtin/square", "builtin/ring", "builtin/dot".
// size is its extent in world units at scale 1.
struct Sprite {
    std::string name;
    Vector2 size{1, 1};

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
    static Sprite Named(std::string spriteName, Vector2 worldSize = {1, 1}) { return {std::move(spriteName), worldSize}; }
};

#pragma once
#include <string>

// How a picture is sampled once it is a texture. A picture that cannot be loaded becomes the
// engine's placeholder: unnamed, 8 x 8, bilinear, repeating.
struct Texture2D {
    enum class FilterMode { Point, Bilinear, Trilinear };
    enum class WrapMode { Repeat, Clamp };

    std::string name;
    int width = 0, height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    WrapMode wrapMode = WrapMode::Repeat;
    float mipMapBias = 0;

    static Texture2D ErrorPlaceholder() { return {"", 8, 8, FilterMode::Bilinear, 1, WrapMode::Repeat, 0}; }
};

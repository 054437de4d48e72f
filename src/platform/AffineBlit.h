#pragma once
#include <array>
#include <cstdint>

// Draws a picture turned, scaled or sheared onto 32-bit pixels (0xAARRGGBB), sampling the nearest
// texel and blending with straight alpha, as the software renderer's triangle filler does, about
// three times faster. Turned sprites (the cat's breathing parts) are redrawn every frame.
namespace affine_blit {

struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from one row to the next
    int width = 0, height = 0;
    bool hasAlpha = true;  // false: the top byte is padding and is left as it is
};

struct Picture {
    const uint32_t* pixels = nullptr;  // straight alpha, rows packed
    int width = 0, height = 0;
    // Texels outside [visibleX0, visibleX1) x [visibleY0, visibleY1) are wholly transparent: a
    // blended draw skips the target pixels that would show them. The default is the whole picture.
    int visibleX0 = 0, visibleY0 = 0, visibleX1 = -1, visibleY1 = -1;
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Point {
    float x = 0, y = 0;
};

struct Quad {
    // Target pixel positions of the picture's corners, in order around the quad (the corner
    // after corners[0] is along the picture's first edge); the four must form a parallelogram.
    std::array<Point, 4> corners;
    // Picture coordinates (0..1, v downwards) at those corners, also a parallelogram.
    std::array<Point, 4> uv;
    uint32_t tint = 0xffffffffu;  // 0xRRGGBBAA multiplied into every sample
    bool blend = true;            // false: samples replace the target's pixels
};

// True when the quad was drawn (or lies wholly outside the clip); false when it is not a
// parallelogram or is degenerate, and the caller must draw it another way.
bool Draw(const Target& target, const ClipRect& clip, const Quad& quad, const Picture& picture);

}  // namespace affine_blit

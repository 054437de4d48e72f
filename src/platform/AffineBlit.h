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

// A picture copied whole at its own size, its top-left texel on target pixel (x, y), mirrored as
// asked. Every pixel takes one texel, so a copy cut by any clip gives the pixels of a whole one.
// Colours blend as the software renderer's blitter blends them, to the byte.
struct Copy {
    int x = 0, y = 0;
    bool mirrorX = false, mirrorY = false;
    // 0xRRGGBBAA multiplied into every texel, rounded as a tint baked into a texture is.
    uint32_t tint = 0xffffffffu;
    bool blend = true;
};
void DrawCopy(const Target& target, const ClipRect& clip, const Copy& copy, const Picture& picture);

// How a blended fill rounds, after the software renderer's two ways: its fills take the colour
// times its alpha first and round each step down; a plain rectangle drawn as geometry is copied
// through its blitter, which rounds each half of the mix down on its own.
enum class FillBlend { AsFilled, AsCopied };
// Fills rect (cut by clip) with one colour, 0xRRGGBBAA: replacing the pixels when blend is false,
// else blended over them as the renderer would, so a frame looks the same whichever draws it.
void Fill(const Target& target, const ClipRect& clip, const ClipRect& rect, uint32_t rgba, bool blend,
          FillBlend rounding = FillBlend::AsFilled);

}  // namespace affine_blit

#pragma once
#include <array>
#include <string>

#include "platform/MathTypes.h"
#include "platform/RectTransform.h"
#include "platform/TextAnchor.h"

// One thing to draw, in screen pixels with the origin bottom-left (the device flips y).
struct DrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    int sortingOrder = 0;
    float depth = 0;  // world z; larger is further away
    bool ui = false;
    bool clipped = false;
    Rect clip;  // only when clipped

    // Quad: a sprite (or plain colour when sprite is empty) stretched over four corners.
    std::string sprite;
    std::array<Vector2, 4> corners{};  // bottom-left, bottom-right, top-right, top-left of the picture
    std::array<Vector2, 4> uv{};       // picture coordinates per corner, (0,0) bottom-left .. (1,1)
    Vector2 pixelSize;                 // full picture size on screen, for rasterising
    Color color = Color::White();
    float radialFill = 1;  // < 1: only this fraction of a full turn is drawn
    int radialOrigin = 0;  // 0 bottom, 1 right, 2 top, 3 left
    bool radialClockwise = true;

    // Text: lines placed inside box by anchor (a zero-size box is an anchor point).
    std::string text;
    float fontPixels = 0;
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Rect box;
};

// Where a RenderList is played: the SDL device on screen, or a recording fake in tests.
class IRenderDevice {
  public:
    virtual ~IRenderDevice() = default;
    // Limits drawing to a screen rectangle; null lifts the limit.
    virtual void SetClip(const Rect* clip) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void DrawQuad(const DrawCommand& quad) = 0;
    virtual void DrawText(const DrawCommand& text) = 0;
};

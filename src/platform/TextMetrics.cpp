/*
 * Works out how large a UI text is drawn and where its block lands, before any drawing. Lay takes
 * the font size from DrawnPixels, which turns canvas units into pixels and lets FitPixels shrink
 * them to the box. The measurer is shared by the whole program, so replacing it changes the result
 * of later calls.
 */
#include "platform/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/TextAnchor.h"

namespace TextMetrics {
namespace {
// A local static is built on first use, so a call made during static initialisation still finds it
// ready.
Measurer& Current() {
    static Measurer measurer;
    return measurer;
}
}  // namespace

void SetMeasurer(Measurer measurer) { Current() = std::move(measurer); }

bool Available() { return bool(Current()); }

std::optional<Size> Measure(std::string_view text, float fontPixels, bool bold) {
    if (!Current()) return std::nullopt;
    return Current()(text, fontPixels, bold);
}

float FitPixels(std::string_view text, float fontPixels, bool bold, float boxWidth, float boxHeight) {
    if (boxWidth <= 0 || boxHeight <= 0 || fontPixels <= 0) return fontPixels;
    std::optional<Size> size = Measure(text, fontPixels, bold);
    if (!size || size->width <= 0 || size->height <= 0) return fontPixels;
    // Size grows with the font size: one ratio fits both ways.
    float scale = std::min({1.f, boxWidth * kFitWidth / size->width, boxHeight / size->height});
    // A text 188 wide in a box 100 wide gives 100 * 0.94 / 188 = 0.5, so 40 pixels become 20; the
    // 1 in the minimum stops a small text from growing.
    return fontPixels * scale;
}

float DrawnPixels(const Text& text, const UiSpace& space) {
    const Affine2& m = space.toScreen;
    float pixels = text.fontSize * std::sqrt(m.c * m.c + m.d * m.d);
    Rect box = space.ScreenBounds();
    if (box.width <= 0) return pixels;
    // A box wider than a narrow screen (a canvas scaled to the height) fits the screen's width.
    float width = box.width;
    // Only the span on screen counts: a box from -50 to 450 on a screen 400 wide leaves 400.
    if (Screen::width > 0)
        width =
            std::min(width, std::max(0.f, std::min(box.xMax(), float(Screen::width)) - std::max(box.x, 0.f)));
    return FitPixels(text.text, pixels, text.bold, width, box.height);
}

Drawn Lay(const Text& text, const UiSpace& space) {
    Rect box = space.ScreenBounds();
    Drawn drawn;
    drawn.fontPixels = DrawnPixels(text, space);
    // With no measurement the size is zero, and the bounds shrink to a point at the alignment
    // position.
    Size size = Measure(text.text, drawn.fontPixels, text.bold).value_or(Size{});
    float hx = HorizontalFraction(text.alignment), vy = VerticalFraction(text.alignment);
    drawn.bounds = {box.x + (box.width - size.width) * hx, box.y + (box.height - size.height) * vy,
                    size.width, size.height};
    return drawn;
}

}  // namespace TextMetrics

#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "platform/RectTransform.h"

class Text;

// How large a text is drawn, for laying it out before it is drawn: a label too long for its box
// is drawn smaller so that it fits (a button's label, a card's title), and tests check that every
// text stays inside its panel. The backend that draws text measures it too (SetMeasurer); with
// none, text keeps its size.
namespace TextMetrics {

struct Size {
    float width = 0, height = 0;
};
// Width of the widest line and height of the block ('\n' breaks lines), in pixels, at fontPixels.
using Measurer = std::function<std::optional<Size>(std::string_view text, float fontPixels, bool bold)>;

void SetMeasurer(Measurer measurer);
bool Available();
std::optional<Size> Measure(std::string_view text, float fontPixels, bool bold);

// Of a box's width, what a fitted text may take: a little room is left at the sides.
inline constexpr float kFitWidth = 0.94f;
// The font size a text is drawn at in a box of boxWidth x boxHeight pixels: its own, or smaller
// when that would not fit. A zero-size box (an anchor point) never shrinks its text.
float FitPixels(std::string_view text, float fontPixels, bool bold, float boxWidth, float boxHeight);

// The font size a UI text is drawn at in its space (the drawing needs no more than this).
float DrawnPixels(const Text& text, const UiSpace& space);

// A UI text as it is drawn in its space: the fitted font size and the block's screen rectangle.
struct Drawn {
    float fontPixels = 0;
    Rect bounds;
};
Drawn Lay(const Text& text, const UiSpace& space);

}  // namespace TextMetrics

#include <gtest/gtest.h>

#include "platform/sdl/WindowEvents.h"

namespace {

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A 1080 x 2220 phone screen (360 x 740 CSS pixels at 3x) with a notch, rounded corners and a
// gesture bar: the game and the banner band below it stay inside what the insets leave.
TEST(SafeArea, GameAndBandKeepInsideTheInsets) {
    struct Case {
        int w, h;
        SafeInsets insets;
        int band;
    } cases[] = {
        {1080, 2220, {0, 0, 0, 0}, 50},    {1080, 2220, {99, 0, 63, 0}, 50},
        {1080, 2220, {132, 0, 102, 0}, 0}, {1080, 2220, {90, 30, 60, 30}, 50},
        {720, 1280, {60, 0, 0, 0}, 50},    {2220, 1080, {0, 99, 63, 99}, 50},
        {1080, 1920, {0, 0, 150, 0}, 50},
    };
    for (const Case& c : cases) {
        int band = 0;
        SDL_Rect r = FitViewportInSafeArea(c.w, c.h, c.insets, c.band, band);
        const SDL_Rect safe{c.insets.left, c.insets.top, c.w - c.insets.left - c.insets.right,
                            c.h - c.insets.top - c.insets.bottom};
        SDL_Rect withBand{r.x, r.y, r.w, r.h + band};
        EXPECT_TRUE(Inside(withBand, safe))
            << c.w << "x" << c.h << " top " << c.insets.top << " bottom " << c.insets.bottom << ": game "
            << r.x << "," << r.y << " " << r.w << "x" << r.h << " band " << band;
        // Portrait and as large as the safe area allows along one side.
        EXPECT_LE(r.w, r.h);
        EXPECT_TRUE(r.w == safe.w || r.h + band >= safe.h - 1) << c.w << "x" << c.h;
    }
}

TEST(SafeArea, NoInsetsIsTheUsualFitAndWildInsetsAreIgnored) {
    int bandA = 0, bandB = 0;
    SDL_Rect plain = FitViewportAboveBand(1080, 2220, 50, bandA);
    SDL_Rect none = FitViewportInSafeArea(1080, 2220, {}, 50, bandB);
    EXPECT_TRUE(SDL_RectEquals(&plain, &none));
    EXPECT_EQ(bandA, bandB);
    // A broken browser report (negative, or more than half the screen) never shrinks the game away.
    SDL_Rect wild = FitViewportInSafeArea(1080, 2220, {-40, 0, 2000, 0}, 50, bandB);
    EXPECT_TRUE(SDL_RectEquals(&plain, &wild));
}

}  // namespace

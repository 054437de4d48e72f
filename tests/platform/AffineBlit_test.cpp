#include "platform/AffineBlit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace affine_blit;

namespace {

constexpr int kW = 64, kH = 64;

struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kW * kH, 0xff000000u);
    Target target(bool hasAlpha = true) { return {pixels.data(), kW, kW, kH, hasAlpha}; }
    uint32_t at(int x, int y) const { return pixels[size_t(y * kW + x)]; }
};

const ClipRect kAll{0, 0, kW, kH};

// A picture whose every texel says where it is: red = column * 16, green = row * 16.
std::vector<uint32_t> Coordinates(int w, int h, uint32_t alpha = 255) {
    std::vector<uint32_t> p(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[size_t(y * w + x)] = (alpha << 24) | (uint32_t(x * 16) << 16) | (uint32_t(y * 16) << 8);
    return p;
}

Quad Upright(float x, float y, float w, float h) {
    Quad q;
    q.corners = {Point{x, y}, Point{x + w, y}, Point{x + w, y + h}, Point{x, y + h}};
    q.uv = {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}};
    return q;
}

Quad Turned(float cx, float cy, float w, float h, float degrees) {
    float a = degrees * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
    Quad q = Upright(0, 0, 0, 0);
    const float hx[4] = {-w / 2, w / 2, w / 2, -w / 2}, hy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int i = 0; i < 4; ++i)
        q.corners[size_t(i)] = {cx + hx[i] * ca - hy[i] * sa, cy + hx[i] * sa + hy[i] * ca};
    return q;
}

int Covered(const Canvas& c) {
    int n = 0;
    for (uint32_t p : c.pixels) n += p != 0xff000000u;
    return n;
}

}  // namespace

// Where each texel lands: upright, a quarter turn, and mirrored through the picture coordinates.
TEST(AffineBlit, TexelsLandWhereTheQuadPutsThem) {
    auto picture = Coordinates(8, 8);
    struct Case {
        const char* name;
        Quad quad;
        int px, py;      // a target pixel
        int texX, texY;  // the texel it must show
    };
    Quad quarter = Upright(10, 10, 8, 8);
    // Turned a quarter clockwise on screen: the picture's top edge runs down the right side.
    quarter.corners = {Point{18, 10}, Point{18, 18}, Point{10, 18}, Point{10, 10}};
    Quad mirrored = Upright(10, 10, 8, 8);
    mirrored.uv = {Point{1, 0}, Point{0, 0}, Point{0, 1}, Point{1, 1}};
    const Case cases[] = {
        {"upright top-left", Upright(10, 10, 8, 8), 10, 10, 0, 0},
        {"upright bottom-right", Upright(10, 10, 8, 8), 17, 17, 7, 7},
        {"upright middle", Upright(10, 10, 8, 8), 13, 15, 3, 5},
        {"quarter turn", quarter, 17, 10, 0, 0},
        {"quarter turn, picture's top-right", quarter, 17, 17, 7, 0},
        {"mirrored", mirrored, 10, 12, 7, 2},
        {"twice the size", Upright(10, 10, 16, 16), 13, 14, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        ASSERT_TRUE(Draw(canvas.target(), kAll, c.quad, {picture.data(), 8, 8}));
        EXPECT_EQ(canvas.at(c.px, c.py), picture[size_t(c.texY * 8 + c.texX)]);
    }
}

// Pixels are drawn when their centres lie inside the quad, so a turned quad covers about its area
// and two quads sharing an edge neither leave a gap nor draw the shared pixels twice.
TEST(AffineBlit, TurnedQuadsCoverTheirAreaOnceWithNoGaps) {
    std::vector<uint32_t> half(16 * 16, 0x80ffffffu);
    for (float degrees : {0.f, 7.f, 30.f, 45.f, 100.f}) {
        SCOPED_TRACE(degrees);
        Canvas whole;
        ASSERT_TRUE(Draw(whole.target(), kAll, Turned(32, 32, 30, 20, degrees), {half.data(), 16, 16}));
        int area = Covered(whole);
        EXPECT_NEAR(area, 30 * 20, 30);

        // The same quad as a left and a right half: the same pixels, each blended once.
        Quad left = Turned(32, 32, 30, 20, degrees), right = left;
        Point mid0{(left.corners[0].x + left.corners[1].x) / 2, (left.corners[0].y + left.corners[1].y) / 2};
        Point mid3{(left.corners[3].x + left.corners[2].x) / 2, (left.corners[3].y + left.corners[2].y) / 2};
        left.corners[1] = mid0;
        left.corners[2] = mid3;
        right.corners[0] = mid0;
        right.corners[3] = mid3;
        Canvas halves;
        ASSERT_TRUE(Draw(halves.target(), kAll, left, {half.data(), 16, 16}));
        ASSERT_TRUE(Draw(halves.target(), kAll, right, {half.data(), 16, 16}));
        int differing = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i) differing += whole.pixels[i] != halves.pixels[i];
        EXPECT_LE(differing, 2) << "gaps or double-blended pixels along the shared edge";
    }
}

// A partial redraw draws the same quad through many small clips: the pieces must add up to the
// picture drawn whole, bit for bit.
TEST(AffineBlit, DrawingThroughClipsGivesTheSamePixelsAsDrawingWhole) {
    auto picture = Coordinates(16, 12, 200);
    Quad quad = Turned(30, 28, 40, 26, 23);
    quad.tint = 0xffc0a0ffu;
    Canvas whole, pieces;
    ASSERT_TRUE(Draw(whole.target(), kAll, quad, {picture.data(), 16, 12}));
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 5)
            ASSERT_TRUE(Draw(pieces.target(), {x, y, 5, 7}, quad, {picture.data(), 16, 12}));
    EXPECT_EQ(whole.pixels, pieces.pixels);

    Canvas clipped;
    ASSERT_TRUE(Draw(clipped.target(), {20, 20, 6, 6}, quad, {picture.data(), 16, 12}));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool inside = x >= 20 && x < 26 && y >= 20 && y < 26;
            ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : 0xff000000u) << x << "," << y;
        }
}

// Copies and fills, as partial redraws use them: cut into pieces by clips they give the pixels of one
// whole draw, each texel lands where the copy (mirrored or not) puts it, and nothing leaves the clip.
TEST(AffineBlit, CopiesAndFillsThroughClipsGiveTheSamePixelsAsWhole) {
    auto picture = Coordinates(16, 12, 200);
    picture[0] = 0;  // a transparent corner texel, skipped when blending
    const Picture pic{picture.data(), 16, 12, 0, 0, 16, 12};
    struct Case {
        Copy copy;
        bool fill;
    };
    const Case cases[] = {{{10, 20, false, false, 0xffffffffu, true}, false},
                          {{-5, 50, true, false, 0xffc0a0ffu, true}, false},
                          {{55, -3, false, true, 0xffffffffu, false}, false},
                          {{30, 30, true, true, 0x80ff40c0u, true}, false},
                          {{}, true}};
    for (const Case& c : cases) {
        auto draw = [&](Canvas& canvas, ClipRect clip) {
            if (c.fill)
                Fill(canvas.target(), clip, {7, 9, 40, 33}, 0x4080c099u, true);
            else
                DrawCopy(canvas.target(), clip, c.copy, pic);
        };
        Canvas whole, pieces;
        draw(whole, kAll);
        for (int y = 0; y < kH; y += 7)
            for (int x = 0; x < kW; x += 5) draw(pieces, {x, y, 5, 7});
        EXPECT_EQ(whole.pixels, pieces.pixels) << c.copy.x << "," << c.copy.y;
        EXPECT_GT(Covered(whole), 0);
        if (c.fill) continue;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int tx = c.copy.mirrorX ? c.copy.x + 15 - x : x - c.copy.x;
                int ty = c.copy.mirrorY ? c.copy.y + 11 - y : y - c.copy.y;
                bool on = tx >= 0 && tx < 16 && ty >= 0 && ty < 12 && !(tx == 0 && ty == 0 && c.copy.blend);
                if (!on) {
                    ASSERT_EQ(whole.at(x, y), 0xff000000u) << x << "," << y;
                } else if (!c.copy.blend && c.copy.tint == 0xffffffffu) {
                    ASSERT_EQ(whole.at(x, y), picture[size_t(ty * 16 + tx)]) << x << "," << y;
                }
            }
    }
    Canvas clipped;
    DrawCopy(clipped.target(), {12, 22, 3, 4}, cases[0].copy, pic);
    EXPECT_EQ(Covered(clipped), 12);
}

// Straight-alpha blending, the tint, replacing instead of blending, and a target without alpha.
TEST(AffineBlit, BlendsTintsAndKeepsPadding) {
    struct Case {
        const char* name;
        uint32_t texel, dst, tint;
        bool blend, hasAlpha;
        uint32_t expected;
    };
    const Case cases[] = {
        {"opaque replaces", 0xff204060u, 0xff808080u, 0xffffffffu, true, true, 0xff204060u},
        {"transparent leaves", 0x00ffffffu, 0xff808080u, 0xffffffffu, true, true, 0xff808080u},
        {"half over black", 0x80ff0000u, 0xff000000u, 0xffffffffu, true, true, 0xff800000u},
        {"half over see-through", 0x80ffffffu, 0x00000000u, 0xffffffffu, true, true, 0x80808080u},
        {"tint multiplies", 0xffffffffu, 0xff000000u, 0x80ff00ffu, true, true, 0xff80ff00u},
        {"tint alpha fades", 0xffffffffu, 0xff000000u, 0xffffff80u, true, true, 0xff808080u},
        {"no blending copies alpha", 0x40102030u, 0xff808080u, 0xffffffffu, false, true, 0x40102030u},
        {"padding byte kept", 0xff102030u, 0x12000000u, 0xffffffffu, true, false, 0x12102030u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> dst(kW * kH, c.dst);
        Quad quad = Turned(32, 32, 20, 20, 10);
        quad.tint = c.tint;
        quad.blend = c.blend;
        ASSERT_TRUE(Draw({dst.data(), kW, kW, kH, c.hasAlpha}, kAll, quad, {&c.texel, 1, 1}));
        uint32_t got = dst[32 * kW + 32];
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int((got >> shift) & 255), int((c.expected >> shift) & 255), 1)
                << "channel at bit " << shift;
        EXPECT_EQ(dst[0], c.dst) << "outside the quad";
    }
}

// Skipping a picture's transparent margins must not change a pixel, for upright, mirrored and
// turned quads.
TEST(AffineBlit, SkippingTransparentMarginsChangesNothing) {
    constexpr int w = 20, h = 16;
    std::vector<uint32_t> picture(w * h, 0x00ffffffu);
    for (int y = 5; y < 12; ++y)
        for (int x = 3; x < 15; ++x)
            picture[size_t(y * w + x)] = 0xc0000000u | uint32_t(x * 12 << 16) | uint32_t(y * 20);
    Picture full{picture.data(), w, h};
    Picture boxed{picture.data(), w, h, 3, 5, 15, 12};
    for (float degrees : {0.f, 13.f, 90.f, 200.f}) {
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(testing::Message() << degrees << (mirror ? " mirrored" : ""));
            Quad quad = Turned(32, 30, 44, 36, degrees);
            if (mirror) quad.uv = {Point{1, 1}, Point{0, 1}, Point{0, 0}, Point{1, 0}};
            Canvas a, b;
            ASSERT_TRUE(Draw(a.target(), kAll, quad, full));
            ASSERT_TRUE(Draw(b.target(), kAll, quad, boxed));
            EXPECT_GT(Covered(a), 100);
            EXPECT_EQ(a.pixels, b.pixels);
        }
    }
}

TEST(AffineBlit, RefusesWhatItCannotDrawExactly) {
    auto picture = Coordinates(4, 4);
    Canvas canvas;
    Quad kite = Upright(10, 10, 20, 20);
    kite.corners[2] = {36, 34};  // not a parallelogram: the caller draws it as triangles
    EXPECT_FALSE(Draw(canvas.target(), kAll, kite, {picture.data(), 4, 4}));
    Quad flat = Upright(10, 10, 20, 0);
    EXPECT_FALSE(Draw(canvas.target(), kAll, flat, {picture.data(), 4, 4}));
    EXPECT_FALSE(Draw(canvas.target(), kAll, Upright(10, 10, 8, 8), {nullptr, 4, 4}));
    // Wholly outside the target: nothing to do, and nothing drawn.
    EXPECT_TRUE(Draw(canvas.target(), kAll, Upright(100, 100, 8, 8), {picture.data(), 4, 4}));
    EXPECT_EQ(Covered(canvas), 0);
}

// Quads the game can produce by accident (a zoom far past the screen, a collapsed or exploded
// transform, a sprite scaled to a sliver) drawn through clips that reach past the target: nothing
// is written outside the target or its clip, and a quad covering the target fills it.
TEST(AffineBlit, ExtremeQuadsStayInsideTheTargetAndTheClip) {
    constexpr int kPad = 8, kFullW = kW + 2 * kPad, kFullH = kH + 2 * kPad;
    constexpr uint32_t kGuard = 0x12345678u, kBlank = 0xff000000u;
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN(),
                    kInf = std::numeric_limits<float>::infinity();
    auto bigPicture = Coordinates(8, 8);
    for (uint32_t& texel : bigPicture) texel |= 0x40u;  // none is the blank target's black
    const std::vector<uint32_t> dot{0xff40c020u};
    Quad nanQuad = Upright(10, 10, 20, 20), infQuad = Upright(10, 10, 20, 20);
    nanQuad.corners[2].x = kNan;
    infQuad.corners = {Point{-kInf, -kInf}, Point{kInf, -kInf}, Point{kInf, kInf}, Point{-kInf, kInf}};
    Quad sliver = Turned(32, 32, 3000, 0.0004f, 33);
    struct Case {
        const char* name;
        Quad quad;
        bool onePixelPicture;
        ClipRect clip;
        bool fills;  // every pixel of the clip (within the target) is drawn
    };
    const Case cases[] = {
        {"zoomed far past the target", Upright(-1e10f, -1e10f, 2e10f, 2e10f), false, kAll, true},
        {"zoomed and turned", Turned(32, 32, 1e9f, 1e9f, 17), false, kAll, true},
        {"one texel over all", Turned(32, 32, 400, 400, 45), true, kAll, true},
        {"clip hanging over every side",
         Upright(-5, -5, kW + 10, kH + 10),
         false,
         {-20, -20, kW + 40, kH + 40},
         true},
        {"clip of huge size",
         Upright(-5, -5, kW + 10, kH + 10),
         true,
         {-5, -5, 2147483000, 2147483000},
         true},
        {"far off the target", Upright(1e9f, 1e9f, 30, 30), false, kAll, false},
        {"a corner at NaN", nanQuad, false, kAll, false},
        {"corners at infinity", infQuad, false, kAll, false},
        {"a sliver", sliver, false, kAll, false},
        {"a dot", Upright(20.4f, 20.4f, 0.2f, 0.2f), true, kAll, false},
        {"clip wholly outside", Upright(0, 0, kW, kH), false, {kW + 4, 0, 10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> full(size_t(kFullW * kFullH), kGuard);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) full[size_t((y + kPad) * kFullW + x + kPad)] = kBlank;
        Target target{full.data() + kPad * kFullW + kPad, kFullW, kW, kH, true};
        const Picture picture =
            c.onePixelPicture ? Picture{dot.data(), 1, 1} : Picture{bigPicture.data(), 8, 8};
        Draw(target, c.clip, c.quad, picture);
        const int cx0 = std::max(0, c.clip.x), cy0 = std::max(0, c.clip.y);
        const int cx1 = int(std::min<int64_t>(kW, int64_t(c.clip.x) + c.clip.w));
        const int cy1 = int(std::min<int64_t>(kH, int64_t(c.clip.y) + c.clip.h));
        int outside = 0, blank = 0;
        for (int y = 0; y < kFullH; ++y)
            for (int x = 0; x < kFullW; ++x) {
                const int tx = x - kPad, ty = y - kPad;
                const uint32_t p = full[size_t(y * kFullW + x)];
                const bool inTarget = tx >= 0 && ty >= 0 && tx < kW && ty < kH;
                const bool inClip = tx >= cx0 && ty >= cy0 && tx < cx1 && ty < cy1;
                if (!inTarget)
                    outside += p != kGuard;
                else if (!inClip)
                    outside += p != kBlank;
                else
                    blank += p == kBlank;
            }
        EXPECT_EQ(outside, 0);
        if (c.fills) {
            EXPECT_EQ(blank, 0);
        }
    }
}

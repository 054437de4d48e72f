#include "platform/AffineBlit.h"

#include <algorithm>
#include <cmath>

namespace affine_blit {
namespace {

float Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

bool IsParallelogram(const std::array<Point, 4>& c, float tolerance) {
    return std::fabs(c[0].x + c[2].x - c[1].x - c[3].x) <= tolerance &&
           std::fabs(c[0].y + c[2].y - c[1].y - c[3].y) <= tolerance;
}

// Lane-wise x / 255, rounded, for lanes up to 255 * 255.
inline uint32_t Div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline uint32_t Tint(uint32_t p, uint32_t tint) {
    // (c * (t + 1)) >> 8 keeps c at t = 255 and gives 0 at t = 0.
    uint32_t a = ((p >> 24) * ((tint & 255) + 1)) >> 8;
    uint32_t r = (((p >> 16) & 255) * ((tint >> 24) + 1)) >> 8;
    uint32_t g = (((p >> 8) & 255) * (((tint >> 16) & 255) + 1)) >> 8;
    uint32_t b = ((p & 255) * (((tint >> 8) & 255) + 1)) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t Over(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    if (a == 255) return src;
    uint32_t inv = 255 - a;
    uint32_t rb = Div255Lanes((src & 0x00ff00ffu) * a + (dst & 0x00ff00ffu) * inv);
    // The alpha lane blends a full source alpha: a + dstA * (1 - a).
    uint32_t ag = Div255Lanes((0x00ff0000u | ((src >> 8) & 0xffu)) * a + ((dst >> 8) & 0x00ff00ffu) * inv);
    return rb | (ag << 8);
}

// One row's pixels xa..xb-1, at texel positions u, v (16.16) stepping by du, dv. The choices are
// template arguments so the loop carries no branches for them.
template <bool Tinted, bool Blend, bool KeepTop>
void DrawSpan(uint32_t* row, int xa, int xb, int64_t u, int64_t v, int64_t du, int64_t dv,
              const Picture& picture, uint32_t tint) {
    const uint32_t* const texels = picture.pixels;
    const size_t pw = size_t(picture.width);
    const int maxU = picture.width - 1, maxV = picture.height - 1;
    for (int x = xa; x < xb; ++x, u += du, v += dv) {
        const int iu = std::clamp(int(u >> 16), 0, maxU), iv = std::clamp(int(v >> 16), 0, maxV);
        uint32_t src = texels[size_t(iv) * pw + size_t(iu)];
        if constexpr (Tinted) src = Tint(src, tint);
        uint32_t result = src;
        if constexpr (Blend) {
            if ((src >> 24) == 0) continue;
            result = Over(src, row[x]);
        }
        if constexpr (KeepTop) result = (result & 0x00ffffffu) | (row[x] & 0xff000000u);
        row[x] = result;
    }
}

using SpanDrawer = void (*)(uint32_t*, int, int, int64_t, int64_t, int64_t, int64_t, const Picture&,
                            uint32_t);

SpanDrawer PickSpanDrawer(bool tinted, bool blend, bool keepTop) {
    static constexpr SpanDrawer kDrawers[8] = {DrawSpan<false, false, false>, DrawSpan<false, false, true>,
                                               DrawSpan<false, true, false>,  DrawSpan<false, true, true>,
                                               DrawSpan<true, false, false>,  DrawSpan<true, false, true>,
                                               DrawSpan<true, true, false>,   DrawSpan<true, true, true>};
    return kDrawers[(tinted ? 4 : 0) | (blend ? 2 : 0) | (keepTop ? 1 : 0)];
}

// Straight-alpha blending as the software renderer's blitter does it (colour channels rounded
// down each half on its own), so upright copies come out as they did through it.
inline uint32_t OverAsBlitter(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    const uint32_t inv = 255 - a;
    const uint32_t rb =
        ((((src & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu) + ((((dst & 0x00ff00ffu) * inv) >> 8) & 0x00ff00ffu);
    const uint32_t g = ((((src & 0xff00u) * a) >> 8) & 0xff00u) + ((((dst & 0xff00u) * inv) >> 8) & 0xff00u);
    const uint32_t alpha = a + (((dst >> 24) * inv) >> 8);
    return (alpha << 24) | rb | g;
}

// The tint as a baked texture carries it: each channel times the tint's, divided by 255, rounded.
inline uint32_t TintRounded(uint32_t p, uint32_t tint) {
    // v / 255 for v up to 255 * 255 + 255, as a multiply and a shift.
    auto mul = [](uint32_t c, uint32_t t) { return ((c * t + 128) * 257) >> 16; };
    return (mul(p >> 24, tint & 255) << 24) | (mul((p >> 16) & 255, tint >> 24) << 16) |
           (mul((p >> 8) & 255, (tint >> 16) & 255) << 8) | mul(p & 255, (tint >> 8) & 255);
}

// One row of a copy: texels step by +1 or -1 from first.
template <bool Tinted, bool Blend, bool KeepTop>
void CopySpan(uint32_t* row, int xa, int xb, const uint32_t* first, int step, uint32_t tint) {
    if constexpr (!Tinted && !Blend) {
        if (step == 1) {
            // An opaque picture over a whole span (a background): a plain copy, the padding byte of
            // a target without alpha cleared as the renderer's own copy leaves it.
            uint32_t* out = row + xa;
            const int n = xb - xa;
            if constexpr (KeepTop) {
                for (int i = 0; i < n; ++i) out[i] = first[i] & 0x00ffffffu;
            } else {
                std::copy(first, first + n, out);
            }
            return;
        }
    }
    const uint32_t* texel = first;
    for (int x = xa; x < xb; ++x, texel += step) {
        uint32_t src = *texel;
        if constexpr (Tinted) src = TintRounded(src, tint);
        uint32_t result = src;
        if constexpr (Blend) {
            if ((src >> 24) == 0) continue;
            result = OverAsBlitter(src, row[x]);
        }
        if constexpr (KeepTop) result = (result & 0x00ffffffu) | (row[x] & 0xff000000u);
        row[x] = result;
    }
}

using CopyDrawer = void (*)(uint32_t*, int, int, const uint32_t*, int, uint32_t);

CopyDrawer PickCopyDrawer(bool tinted, bool blend, bool keepTop) {
    static constexpr CopyDrawer kDrawers[8] = {CopySpan<false, false, false>, CopySpan<false, false, true>,
                                               CopySpan<false, true, false>,  CopySpan<false, true, true>,
                                               CopySpan<true, false, false>,  CopySpan<true, false, true>,
                                               CopySpan<true, true, false>,   CopySpan<true, true, true>};
    return kDrawers[(tinted ? 4 : 0) | (blend ? 2 : 0) | (keepTop ? 1 : 0)];
}

// The part of rect inside both the clip and the target, as [x0, x1) x [y0, y1).
struct Span2 {
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
Span2 Inside(const Target& target, const ClipRect& clip, int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t x0 = std::max<int64_t>({0, clip.x, x}), y0 = std::max<int64_t>({0, clip.y, y});
    const int64_t x1 = std::min<int64_t>({target.width, int64_t(clip.x) + clip.w, x + w});
    const int64_t y1 = std::min<int64_t>({target.height, int64_t(clip.y) + clip.h, y + h});
    return {int(x0), int(y0), int(std::max(x0, x1)), int(std::max(y0, y1))};
}

}  // namespace

void DrawCopy(const Target& target, const ClipRect& clip, const Copy& copy, const Picture& picture) {
    if (!target.pixels || !picture.pixels || picture.width <= 0 || picture.height <= 0) return;
    // Target pixels showing texels: all of the picture, or only its visible box when blending
    // (the margins around it are wholly transparent).
    int vx0 = 0, vy0 = 0, vx1 = picture.width, vy1 = picture.height;
    if (copy.blend && picture.visibleX1 >= 0 && picture.visibleY1 >= 0) {
        vx0 = picture.visibleX0;
        vy0 = picture.visibleY0;
        vx1 = picture.visibleX1;
        vy1 = picture.visibleY1;
        if (vx0 >= vx1 || vy0 >= vy1) return;
    }
    // Texel column tx lands on x + tx, or on x + width - 1 - tx mirrored.
    const int64_t left = copy.mirrorX ? int64_t(copy.x) + picture.width - vx1 : int64_t(copy.x) + vx0;
    const int64_t top = copy.mirrorY ? int64_t(copy.y) + picture.height - vy1 : int64_t(copy.y) + vy0;
    const Span2 box = Inside(target, clip, left, top, vx1 - vx0, vy1 - vy0);
    if (box.Empty()) return;
    const CopyDrawer drawSpan = PickCopyDrawer(copy.tint != 0xffffffffu, copy.blend, !target.hasAlpha);
    const int step = copy.mirrorX ? -1 : 1;
    for (int y = box.y0; y < box.y1; ++y) {
        const int64_t ty = copy.mirrorY ? int64_t(copy.y) + picture.height - 1 - y : y - int64_t(copy.y);
        const int64_t tx =
            copy.mirrorX ? int64_t(copy.x) + picture.width - 1 - box.x0 : box.x0 - int64_t(copy.x);
        const uint32_t* first = picture.pixels + size_t(ty) * size_t(picture.width) + size_t(tx);
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        drawSpan(row, box.x0, box.x1, first, step, copy.tint);
    }
}

void Fill(const Target& target, const ClipRect& clip, const ClipRect& rect, uint32_t rgba, bool blend,
          FillBlend rounding) {
    if (!target.pixels) return;
    const Span2 box = Inside(target, clip, rect.x, rect.y, rect.w, rect.h);
    if (box.Empty()) return;
    const uint32_t a = rgba & 255, r = rgba >> 24, g = (rgba >> 16) & 255, b = (rgba >> 8) & 255;
    if (!blend || a == 255) {
        const uint32_t value = (target.hasAlpha ? 0xff000000u : 0) | (r << 16) | (g << 8) | b;
        for (int y = box.y0; y < box.y1; ++y)
            std::fill(target.pixels + size_t(y) * size_t(target.pitch) + size_t(box.x0),
                      target.pixels + size_t(y) * size_t(target.pitch) + size_t(box.x1), value);
        return;
    }
    if (a == 0) return;
    if (rounding == FillBlend::AsCopied) {
        const uint32_t src = (a << 24) | (r << 16) | (g << 8) | b;
        for (int y = box.y0; y < box.y1; ++y) {
            uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
            for (int x = box.x0; x < box.x1; ++x) {
                const uint32_t result = OverAsBlitter(src, row[x]);
                row[x] = target.hasAlpha ? result : (result & 0x00ffffffu) | (row[x] & 0xff000000u);
            }
        }
        return;
    }
    // v / 255 rounded down, for v up to 255 * 255 + 255.
    auto div255 = [](uint32_t v) { return ((v + 1) * 257) >> 16; };
    const uint32_t inv = 255 - a, sr = div255(r * a), sg = div255(g * a), sb = div255(b * a);
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        for (int x = box.x0; x < box.x1; ++x) {
            const uint32_t d = row[x];
            const uint32_t dr = sr + div255(((d >> 16) & 255) * inv),
                           dg = sg + div255(((d >> 8) & 255) * inv);
            const uint32_t db = sb + div255((d & 255) * inv);
            const uint32_t da = target.hasAlpha ? a + div255((d >> 24) * inv) : 0;
            row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
}

bool Draw(const Target& target, const ClipRect& clip, const Quad& quad, const Picture& picture) {
    if (!target.pixels || !picture.pixels || picture.width <= 0 || picture.height <= 0) return false;
    const auto& c = quad.corners;
    const auto& uv = quad.uv;
    if (!IsParallelogram(c, 0.25f) || !IsParallelogram(uv, 1e-3f)) return false;
    Point e1 = Sub(c[1], c[0]), e2 = Sub(c[3], c[0]);
    float det = Cross(e1, e2);
    if (std::fabs(det) < 1e-3f) return false;

    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Point& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int clipX0 = std::max(0, clip.x), clipY0 = std::max(0, clip.y);
    const int clipX1 = int(std::min<int64_t>(target.width, int64_t(clip.x) + clip.w));
    const int clipY1 = int(std::min<int64_t>(target.height, int64_t(clip.y) + clip.h));
    if (clipX0 >= clipX1 || clipY0 >= clipY1) return true;
    // Bounds are clamped to the clip before they become ints: a quad far larger than the target
    // (a picture zoomed past the screen) would not fit one.
    auto inside = [](float v, int lo, int hi) { return std::clamp(v, float(lo), float(hi)); };
    const int x0 = int(std::floor(inside(minX, clipX0, clipX1))),
              x1 = int(std::ceil(inside(maxX, clipX0, clipX1)));
    const int y0 = int(std::floor(inside(minY, clipY0, clipY1))),
              y1 = int(std::ceil(inside(maxY, clipY0, clipY1)));
    if (x0 >= x1 || y0 >= y1) return true;

    // Quad coordinates of a pixel centre p: p - c0 = s * e1 + t * e2. A row's span and a pixel's
    // texel come from the row and the pixel's own position, never from where drawing started, so
    // a pixel comes out the same whatever clip it is drawn through.
    const double sx = e2.y / det, sy = -e2.x / det;
    const double tx = -e1.y / det, ty = e1.x / det;
    const double W = picture.width, H = picture.height;
    // Texel positions in 16.16 fixed point, sampled at the nearest texel as the renderer's own
    // triangle filler does (so turned pictures look as they did).
    const double du_s = (uv[1].x - uv[0].x) * W, du_t = (uv[3].x - uv[0].x) * W;
    const double dv_s = (uv[1].y - uv[0].y) * H, dv_t = (uv[3].y - uv[0].y) * H;
    const double u0 = uv[0].x * W, v0 = uv[0].y * H;
    // Texel position (before clamping to the picture) at pixel centre x of row y, in texels.
    auto texelU = [&](double x, double y) {
        const double px = x + 0.5 - c[0].x, py = y + 0.5 - c[0].y;
        return u0 + du_s * (sx * px + sy * py) + du_t * (tx * px + ty * py);
    };
    auto texelV = [&](double x, double y) {
        const double px = x + 0.5 - c[0].x, py = y + 0.5 - c[0].y;
        return v0 + dv_s * (sx * px + sy * py) + dv_t * (tx * px + ty * py);
    };
    // Rows are stepped in 16.16 from x = 0; a sliver so thin that positions there leave that
    // range (or its int texel index) is left to the caller. Positions are linear in x and y, so
    // the corners of the drawn box bound them.
    constexpr double kMaxTexel = double(1 << 30);
    for (double x : {0.0, double(x1)})
        for (double y : {double(y0), double(y1)})
            if (!(std::fabs(texelU(x, y)) < kMaxTexel && std::fabs(texelV(x, y)) < kMaxTexel)) return false;
    const int64_t duX = std::llround((du_s * sx + du_t * tx) * 65536.0);
    const int64_t dvX = std::llround((dv_s * sx + dv_t * tx) * 65536.0);
    const uint32_t tint = quad.tint;
    const bool blend = quad.blend;
    const SpanDrawer drawSpan = PickSpanDrawer(tint != 0xffffffffu, blend, !target.hasAlpha);

    // Where the picture maps one texel axis onto one quad axis (upright or mirrored pictures,
    // however the quad turns), the quad coordinates that show transparent margins are skipped.
    // One texel of slack each side keeps every skipped pixel on a transparent texel.
    double sLo = 0, sHi = 1, tLo = 0, tHi = 1;
    const bool aligned = du_t == 0 && dv_s == 0 && du_s != 0 && dv_t != 0;
    if (blend && aligned && picture.visibleX1 >= 0 && picture.visibleY1 >= 0) {
        auto range = [](double lo, double hi, double origin, double step, double& from, double& to) {
            double a = (lo - 1 - origin) / step, b = (hi + 1 - origin) / step;
            from = std::max(from, std::min(a, b));
            to = std::min(to, std::max(a, b));
        };
        range(picture.visibleX0, picture.visibleX1, uv[0].x * W, du_s, sLo, sHi);
        range(picture.visibleY0, picture.visibleY1, uv[0].y * H, dv_t, tLo, tHi);
        if (!(sHi > sLo && tHi > tLo)) return true;
    }

    for (int y = y0; y < y1; ++y) {
        const double py = double(y) + 0.5 - c[0].y;
        // s and t at the centre of pixel x: sRow + sx * (x + 0.5), tRow + tx * (x + 0.5).
        const double sRow = sy * py - sx * c[0].x, tRow = ty * py - tx * c[0].x;
        double lo = -1e9, hi = 1e9;  // pixel centres with 0 <= s, t < 1
        auto limit = [&](double base, double step, double from, double to) {
            if (step > 0) {
                lo = std::max(lo, (from - base) / step);
                hi = std::min(hi, (to - base) / step);
            } else if (step < 0) {
                lo = std::max(lo, (to - base) / step);
                hi = std::min(hi, (from - base) / step);
            } else if (!(base >= from && base < to)) {
                hi = lo - 1;
            }
        };
        limit(sRow, sx, sLo, sHi);
        limit(tRow, tx, tLo, tHi);
        if (!(hi > lo)) continue;
        // Clamped as doubles first: far outside the target they would not fit an int.
        const int xa = int(std::ceil(std::clamp(lo - 0.5, double(x0), double(x1))));
        const int xb = int(std::ceil(std::clamp(hi - 0.5, double(x0), double(x1))));
        if (xa >= xb) continue;
        // Texel position at x = 0 of this row; pixel x adds x steps.
        const double sAt0 = sRow + sx * 0.5, tAt0 = tRow + tx * 0.5;
        const int64_t uRow = std::llround((u0 + du_s * sAt0 + du_t * tAt0) * 65536.0);
        const int64_t vRow = std::llround((v0 + dv_s * sAt0 + dv_t * tAt0) * 65536.0);
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        drawSpan(row, xa, xb, uRow + duX * xa, vRow + dvX * xa, duX, dvX, picture, tint);
    }
    return true;
}

}  // namespace affine_blit

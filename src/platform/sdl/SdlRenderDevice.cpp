#include "platform/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Screen.h"

namespace {

// Clamps first, so colours outside 0 to 1 cannot wrap round in a byte; 0.5 becomes 128.
Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color ToSdlColor(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
// An absolute tolerance, used both for corners in screen units and for texture fractions.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }
// Shapes that look the same however they are turned. Footprint and DrawTexturedQuad both ask this,
// to agree on which quads end up as upright copies.
bool RoundShape(const std::string& sprite) {
    return sprite == "builtin/circle" || sprite == "builtin/ring" || sprite == "builtin/dot";
}

// The picture's place in its texture: all of it, unless it shares the texture with others.
SDL_Rect AreaOf(const SvgRasterizer::Picture& picture) {
    if (picture.area.w > 0 && picture.area.h > 0) return picture.area;
    int w = 0, h = 0;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &w, &h);
    return {0, 0, w, h};
}

// Texture coordinates of the picture (0..1 over it) turned into the texture's own.
struct UvMap {
    float x = 0, y = 0, w = 1, h = 1;
    SDL_FPoint operator()(float u, float v) const { return {x + u * w, y + v * h}; }
};
UvMap UvOf(const SvgRasterizer::Picture& picture) {
    if (!picture.texture || picture.area.w <= 0 || picture.area.h <= 0) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) return {};
    return {float(picture.area.x) / float(w), float(picture.area.y) / float(h),
            float(picture.area.w) / float(w), float(picture.area.h) / float(h)};
}

}  // namespace

// A 960 by 540 viewport for a 1920 by 1080 screen gives a scale of 0.5 on both axes, and a bottom
// band of 100 then adds 50 pixel rows to the area. A screen size of zero falls back to a scale of
// 1 rather than dividing by it. The area has to be set before SetClip(nullptr), which clips to it.
void SdlRenderDevice::Begin(const SDL_Rect& viewport, int screenWidth, int screenHeight) {
    viewport_ = viewport;
    scaleX_ = screenWidth > 0 ? float(viewport.w) / float(screenWidth) : 1.f;
    scaleY_ = screenHeight > 0 ? float(viewport.h) / float(screenHeight) : 1.f;
    // The banner band below the viewport is drawable too (UI placed at negative y).
    area_ = viewport;
    area_.h += int(std::lround(float(Screen::bottomBand) * scaleY_));
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SetClip(nullptr);
    direct_ = false;
    // Writing straight into the surface needs the renderer to be drawing on it and not on a target
    // texture, memory that can be touched without locking, and one of the two 32-bit layouts named
    // here.
    if (surface_ && !SDL_GetRenderTarget(renderer_) && !SDL_MUSTLOCK(surface_) &&
        (surface_->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         surface_->format->format == SDL_PIXELFORMAT_RGB888)) {
        int w = 0, h = 0;
        float sx = 1, sy = 1;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_RenderGetScale(renderer_, &sx, &sy);
        // A renderer coordinate must also be a surface pixel: with another output size or a render
        // scale, directly written pictures would land beside the rest.
        direct_ = w == surface_->w && h == surface_->h && sx == 1 && sy == 1;
    }
}

// The area and scale stay as they are, so the area can still be read after the frame.
void SdlRenderDevice::End() {
    outerClipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Limits drawing to a rectangle in screen units, or to the whole area when null. Edges round
// outwards to keep partly covered pixels: a span from 10.3 to 20.2 becomes 10 to 21. The top left
// pixel comes from yMax because y is flipped.
void SdlRenderDevice::SetClip(const Rect* clip) {
    SDL_Rect r = area_;
    if (clip) {
        SDL_FPoint a = ToSdl({clip->x, clip->yMax()}), b = ToSdl({clip->xMax(), clip->y});
        int x0 = std::max(area_.x, int(std::floor(a.x))), y0 = std::max(area_.y, int(std::floor(a.y)));
        int x1 = std::min(area_.x + area_.w, int(std::ceil(b.x)));
        int y1 = std::min(area_.y + area_.h, int(std::ceil(b.y)));
        // A clip wholly outside the area would give a negative size; it becomes an empty
        // rectangle.
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    ApplyClip(r);
}

// Sets a second limit that holds across later SetClip calls until it is replaced or End runs. The
// current clip is applied again at once, so the change counts for the next draw.
void SdlRenderDevice::SetOuterClip(const SDL_Rect* clip) {
    outerClipped_ = clip != nullptr;
    if (clip) outerClip_ = *clip;
    ApplyClip(currentClip_);
}

// Remembers the clip as asked for, before cutting it with the outer one, so that moving the outer
// clip can bring back parts an earlier one removed. The cut result is kept too, for
// DrawTurnedDirectly, which writes pixels without SDL's clipping.
void SdlRenderDevice::ApplyClip(SDL_Rect clip) {
    currentClip_ = clip;
    // Clips that do not meet must end as an empty rectangle; a null one would switch clipping off.
    if (outerClipped_ && !SDL_IntersectRect(&clip, &outerClip_, &clip))
        clip = {outerClip_.x, outerClip_.y, 0, 0};
    appliedClip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
}

SDL_Rect SdlRenderDevice::Footprint(const DrawCommand& q, bool& clipExact, uintptr_t& pictureId) {
    // Linear filtering and anti-aliased edges reach a pixel or two past the exact outline.
    constexpr float kMargin = 3;
    clipExact = true;
    pictureId = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (q.kind == DrawCommand::Kind::Text) {
        TextLayout layout;
        if (!LayOut(q, layout)) return {0, 0, 0, 0};
        // Each line is a picture as tall as the font, stacked a line skip apart.
        x0 = layout.left;
        x1 = layout.left + layout.blockWidth;
        y0 = layout.top;
        y1 = layout.top + std::max(layout.blockHeight, layout.inkHeight);
        clipExact = std::fabs(layout.scale - 1) < 1e-4f;
        // The same text is drawn otherwise once it holds its size (at its own size, 1:1): what it
        // is rendered at is part of what it looks like, so a partial redraw sees the change.
        pictureId =
            uintptr_t(std::bit_cast<uint32_t>(layout.scale)) ^ (uintptr_t(layout.bucket) * 2654435761u);
    } else {
        SDL_FPoint first = ToSdl(q.corners[0]);
        x0 = x1 = first.x;
        y0 = y1 = first.y;
        for (const Vector2& corner : q.corners) {
            SDL_FPoint p = ToSdl(corner);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (!q.sprite.empty()) {
            SvgRasterizer::Picture picture =
                sprites_.Get(q.sprite, q.pixelSize.x * scaleX_, q.pixelSize.y * scaleY_, ToSdlColor(q.color));
            if (!picture.texture) return {0, 0, 0, 0};
            // Pictures sharing a texture differ by their place in it.
            const SDL_Rect area = AreaOf(picture);
            pictureId = reinterpret_cast<uintptr_t>(picture.texture) ^ (picture.exact ? 1 : 0) ^
                        (uintptr_t(area.x) * 2654435761u) ^ (uintptr_t(area.y) * 40503u);
            // An exact picture is placed at its own size around the quad's centre.
            const int tw = area.w, th = area.h;
            float growX = std::max(0.f, (float(tw) - (x1 - x0)) / 2),
                  growY = std::max(0.f, (float(th) - (y1 - y0)) / 2);
            x0 -= growX;
            x1 += growX;
            y0 -= growY;
            y1 += growY;
            // Only whole-picture copies at the texture's own size, or triangles, cut exactly.
            const auto& c = q.corners;
            bool axisAligned =
                Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
            bool copied = q.radialFill >= 1 && (axisAligned || RoundShape(q.sprite));
            if (copied) {
                bool mirrored = (q.uv[1].x < q.uv[0].x) != (c[1].x < c[0].x) ||
                                (q.uv[3].y < q.uv[0].y) != (c[3].y < c[0].y);
                bool whole =
                    Near(std::fabs(q.uv[1].x - q.uv[0].x), 1) && Near(std::fabs(q.uv[3].y - q.uv[0].y), 1);
                clipExact = picture.exact && whole && !mirrored;
            }
        }
    }
    int ix0 = int(std::floor(x0 - kMargin)), iy0 = int(std::floor(y0 - kMargin));
    int ix1 = int(std::ceil(x1 + kMargin)), iy1 = int(std::ceil(y1 + kMargin));
    SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
    SDL_Rect bounded{};
    if (!SDL_IntersectRect(&r, &area_, &bounded)) return {0, 0, 0, 0};
    if (q.clipped) {
        SDL_FPoint a = ToSdl({q.clip.x, q.clip.yMax()}), b = ToSdl({q.clip.xMax(), q.clip.y});
        SDL_Rect clip{int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(b.x)) - int(std::floor(a.x)),
                      int(std::ceil(b.y)) - int(std::floor(a.y))};
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&bounded, &clip, &inside)) return {0, 0, 0, 0};
        // Cut by its own clip already: its pixels inside that clip do not depend on ours.
        return inside;
    }
    return bounded;
}

void SdlRenderDevice::FillRect(const Rect& rect, Color color) {
    SDL_Color c = ToSdlColor(color);
    SDL_FPoint a = ToSdl({rect.x, rect.yMax()});
    SDL_FRect r{a.x, a.y, rect.width * scaleX_, rect.height * scaleY_};
    if (direct_) {
        // Whole pixels as the renderer takes them: corner and size each cut to an int.
        affine_blit::ClipRect pixels{int(r.x), int(r.y), std::max(int(r.w), 1), std::max(int(r.h), 1)};
        SDL_RenderFlush(renderer_);
        affine_blit::Fill(DirectTarget(), DirectClip(), pixels,
                          (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a, c.a < 255);
        ++directDraws_;
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Opaque fills need no blending (and blending is slow on the software renderer).
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderDevice::CoversScreenOpaquely(const DrawCommand& q, int screenWidth, int screenHeight) {
    if (q.kind != DrawCommand::Kind::Quad || q.sprite.empty() || q.radialFill < 1 || q.color.a < 1)
        return false;
    // A clip no smaller than the screen (a background cut at the banner band) hides none of it.
    if (q.clipped && (q.clip.x > 0.5f || q.clip.y > 0.5f || q.clip.xMax() < float(screenWidth) - 0.5f ||
                      q.clip.yMax() < float(screenHeight) - 0.5f))
        return false;
    float x0 = std::min(q.corners[0].x, q.corners[2].x), x1 = std::max(q.corners[0].x, q.corners[2].x);
    float y0 = std::min(q.corners[0].y, q.corners[2].y), y1 = std::max(q.corners[0].y, q.corners[2].y);
    bool upright = Near(q.corners[0].y, q.corners[1].y) && Near(q.corners[0].x, q.corners[3].x);
    if (!upright || x0 > 0.5f || y0 > 0.5f || x1 < float(screenWidth) - 0.5f ||
        y1 < float(screenHeight) - 0.5f)
        return false;
    SvgRasterizer::Picture picture =
        sprites_.Get(q.sprite, q.pixelSize.x * scaleX_, q.pixelSize.y * scaleY_, ToSdlColor(q.color));
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return picture.texture && SDL_GetTextureBlendMode(picture.texture, &mode) == 0 &&
           mode == SDL_BLENDMODE_NONE;
}

void SdlRenderDevice::DrawQuad(const DrawCommand& q) {
    SvgRasterizer::Picture picture;
    SDL_Color color = ToSdlColor(q.color);
    // A quad without a sprite goes on with no texture and is filled with its plain colour.
    if (!q.sprite.empty()) {
        picture = sprites_.Get(q.sprite, q.pixelSize.x * scaleX_, q.pixelSize.y * scaleY_, color);
        if (!picture.texture) return;
    }
    // An opaque picture drawn see-through needs blending after all, for this one draw.
    SDL_Texture* texture = picture.texture;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (texture) SDL_GetTextureBlendMode(texture, &mode);
    bool blendForThisDraw = texture && mode == SDL_BLENDMODE_NONE && color.a < 255;
    if (blendForThisDraw) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    DrawTexturedQuad(q, picture, color, mode != SDL_BLENDMODE_NONE || blendForThisDraw);
    // The texture is shared through the cache, and CoversScreenOpaquely reads this mode as the
    // sign of an opaque picture, so it has to be put back.
    if (blendForThisDraw) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

bool SdlRenderDevice::DrawTurnedDirectly(const std::array<Vector2, 4>& c, const DrawCommand& q,
                                         const SvgRasterizer::Picture& picture, SDL_Color color, bool blend) {
    if (!direct_ || !picture.pixels.pixels) return false;
    affine_blit::Quad quad;
    for (size_t i = 0; i < 4; ++i) {
        SDL_FPoint p = ToSdl(c[i]);
        quad.corners[i] = {p.x, p.y};
        quad.uv[i] = {q.uv[i].x, 1 - q.uv[i].y};
    }
    // The base pixels carry no tint: the colour is applied while drawing, baked or not.
    quad.tint = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    quad.blend = blend;
    // Whatever the renderer has queued lies under this picture.
    SDL_RenderFlush(renderer_);
    if (!affine_blit::Draw(DirectTarget(), DirectClip(), quad, picture.pixels)) return false;
    ++directDraws_;
    return true;
}

void SdlRenderDevice::DrawTexturedQuad(const DrawCommand& q, const SvgRasterizer::Picture& picture,
                                       SDL_Color color, bool blend) {
    SDL_Texture* texture = picture.texture;
    const SDL_Color requested = color;
    if (picture.tinted) color = {255, 255, 255, 255};
    const bool exact = picture.exact;
    if (q.radialFill < 1) {
        DrawRadial(q, picture, color);
        return;
    }
    std::array<Vector2, 4> c = q.corners;
    if (RoundShape(q.sprite)) {
        // A turned disc or ring looks the same: draw it upright, through the filtered copy.
        float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
        if (std::fabs(w - h) < 0.5f) {
            Vector2 centre = (c[0] + c[2]) * 0.5f, half{w / 2, h / 2};
            c = {centre - half, centre + Vector2{half.x, -half.y}, centre + half,
                 centre + Vector2{-half.x, half.y}};
        }
    }
    bool axisAligned =
        Near(c[0].y, c[1].y) && Near(c[3].y, c[2].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x);
    if (texture && axisAligned) {
        // Unrotated pictures go through the copy path: it filters linearly on every renderer.
        const SDL_Rect area = AreaOf(picture);
        const int tw = area.w, th = area.h;
        float u0 = std::min(q.uv[0].x, q.uv[1].x), u1 = std::max(q.uv[0].x, q.uv[1].x);
        float v0 = std::min(q.uv[0].y, q.uv[3].y), v1 = std::max(q.uv[0].y, q.uv[3].y);
        SDL_Rect src{area.x + int(std::lround(u0 * float(tw))),
                     area.y + int(std::lround((1 - v1) * float(th))),
                     std::max(1, int(std::lround((u1 - u0) * float(tw)))),
                     std::max(1, int(std::lround((v1 - v0) * float(th))))};
        SDL_FPoint a = ToSdl(c[0]), b = ToSdl(c[2]);
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        if (dst.w < 0.01f || dst.h < 0.01f) return;
        if (exact && src.w == tw && src.h == th) {
            // Whole pixels at the texture's own size: a plain copy with no resampling.
            float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
            dst = {std::round(cx - float(tw) / 2), std::round(cy - float(th) / 2), float(tw), float(th)};
        }
        bool mirrorX = (q.uv[1].x < q.uv[0].x) != (c[1].x < c[0].x);
        bool mirrorY = (q.uv[3].y < q.uv[0].y) != (c[3].y < c[0].y);
        if (direct_ && exact && src.w == tw && src.h == th && picture.pixels.pixels &&
            picture.pixels.width == tw && picture.pixels.height == th) {
            // Our own copy, straight into the surface: no trip through the renderer's queue and
            // blitter (whose blend costs ten times a copy), and mirrored at no extra cost.
            affine_blit::Copy copy;
            copy.x = int(dst.x);
            copy.y = int(dst.y);
            copy.mirrorX = mirrorX;
            copy.mirrorY = mirrorY;
            copy.tint = (Uint32(requested.r) << 24) | (Uint32(requested.g) << 16) |
                        (Uint32(requested.b) << 8) | requested.a;
            copy.blend = blend;
            // A baked tint is copied as it is (the same pixels the tint would make).
            affine_blit::Picture source = picture.pixels;
            if (picture.tinted && picture.tintedPixels) {
                source.pixels = picture.tintedPixels;
                copy.tint = 0xffffffffu;
            }
            SDL_RenderFlush(renderer_);
            affine_blit::DrawCopy(DirectTarget(), DirectClip(), copy, source);
            ++directDraws_;
            return;
        }
        int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        if (flip)
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        else
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    if (texture && DrawTurnedDirectly(c, q, picture, requested, blend)) return;
    if (!texture && axisAligned && direct_) {
        // A plain upright rectangle (a dimmer over the screen), blended by our own span code as the
        // renderer blends such a rectangle (which it copies through its blitter rather than filling).
        // Its edges each cut to whole pixels, as the renderer takes such a rectangle.
        SDL_FPoint a = ToSdl(c[0]), b = ToSdl(c[2]);
        auto whole = [](float v) { return int(std::clamp(v, -1e6f, 1e6f)); };
        const int x0 = whole(std::min(a.x, b.x)), x1 = whole(std::max(a.x, b.x));
        const int y0 = whole(std::min(a.y, b.y)), y1 = whole(std::max(a.y, b.y));
        const affine_blit::ClipRect pixels{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFlush(renderer_);
        affine_blit::Fill(
            DirectTarget(), DirectClip(), pixels,
            (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a,
            color.a < 255, affine_blit::FillBlend::AsCopied);
        ++directDraws_;
        return;
    }
    vertices_.clear();
    const UvMap uv = UvOf(picture);
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({ToSdl(c[size_t(i)]), color, uv(q.uv[size_t(i)].x, 1 - q.uv[size_t(i)].y)});
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), 4, kQuad, 6);
}

void SdlRenderDevice::DrawRadial(const DrawCommand& q, const SvgRasterizer::Picture& picture,
                                 SDL_Color color) {
    SDL_Texture* texture = picture.texture;
    const UvMap map = UvOf(picture);
    // A fan from the centre of the picture sweeping fillAmount of a turn, its rim on the
    // picture's edge. 64 steps put a vertex on every corner (the start is always an edge middle).
    constexpr int kSteps = 64;
    const auto& c = q.corners;
    auto at = [&](float s, float t) {
        Vector2 p = c[0] + (c[1] - c[0]) * s + (c[3] - c[0]) * t;
        Vector2 uv = q.uv[0] + (q.uv[1] - q.uv[0]) * s + (q.uv[3] - q.uv[0]) * t;
        return SDL_Vertex{ToSdl(p), color, map(uv.x, 1 - uv.y)};
    };
    static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees)
    float start = kStart[std::clamp(q.radialOrigin, 0, 3)];
    float sweep = 360.f * std::clamp(q.radialFill, 0.f, 1.f) * (q.radialClockwise ? -1.f : 1.f);
    int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (360.f / kSteps))));
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(at(0.5f, 0.5f));
    for (int i = 0; i <= steps; ++i) {
        float angle = (start + sweep * float(i) / float(steps)) * 3.14159265f / 180.f;
        float dx = std::cos(angle), dy = std::sin(angle);
        float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        vertices_.push_back(at(0.5f + dx * reach, 0.5f + dy * reach));
        if (i > 0) {
            indices_.push_back(0);
            indices_.push_back(i);
            indices_.push_back(i + 1);
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

bool SdlRenderDevice::LayOut(const DrawCommand& t, TextLayout& layout) {
    float pixels = t.fontPixels * scaleY_;
    bool ownSize = false;
    layout.bucket = fonts_.SizeFor(pixels, ownSize, t.text, t.bold);
    // Text at its own size is drawn 1:1 (the half pixel it is rounded by does not show).
    layout.scale = ownSize ? 1.f : pixels / float(layout.bucket);
    layout.lineSkip = float(fonts_.LineSkip(layout.bucket, t.bold)) * layout.scale;
    if (layout.lineSkip <= 0) return false;
    std::string_view all(t.text);
    // Measure: the block is as wide as its widest line.
    int lines = 0;
    float blockWidth = 0;
    for (size_t pos = 0; pos <= all.size();) {
        size_t end = std::min(all.find('\n', pos), all.size());
        if (const FontCache::Line* line = fonts_.GetLine(all.substr(pos, end - pos), layout.bucket, t.bold)) {
            blockWidth = std::max(blockWidth, float(line->width) * layout.scale);
            layout.inkHeight = std::max(layout.inkHeight,
                                        float(lines) * layout.lineSkip + float(line->height) * layout.scale);
        }
        ++lines;
        pos = end + 1;
    }
    float hx = HorizontalFraction(t.anchor), vy = VerticalFraction(t.anchor);
    float boxW = t.box.width * scaleX_, boxH = t.box.height * scaleY_;
    SDL_FPoint boxTopLeft = ToSdl({t.box.x, t.box.yMax()});
    layout.blockWidth = blockWidth;
    layout.blockHeight = float(lines) * layout.lineSkip;
    layout.left = boxTopLeft.x + (boxW - blockWidth) * hx;
    layout.top = boxTopLeft.y + (boxH - layout.blockHeight) * (1 - vy);
    return true;
}

void SdlRenderDevice::DrawText(const DrawCommand& t) {
    TextLayout layout;
    if (!LayOut(t, layout)) return;
    float hx = HorizontalFraction(t.anchor);
    std::string_view all(t.text);
    SDL_Color color = ToSdlColor(t.color);
    int index = 0;
    for (size_t pos = 0; pos <= all.size(); ++index) {
        size_t end = std::min(all.find('\n', pos), all.size());
        const FontCache::Line* line = fonts_.GetLine(all.substr(pos, end - pos), layout.bucket, t.bold);
        pos = end + 1;
        if (!line || !line->texture) continue;
        float w = float(line->width) * layout.scale, h = float(line->height) * layout.scale;
        SDL_FRect dst{layout.left + (layout.blockWidth - w) * hx, layout.top + float(index) * layout.lineSkip,
                      w, h};
        SDL_SetTextureColorMod(line->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(line->texture, color.a);
        SDL_RenderCopyF(renderer_, line->texture, line->area.w > 0 ? &line->area : nullptr, &dst);
    }
}

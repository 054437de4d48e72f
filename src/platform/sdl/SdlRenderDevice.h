#pragma once
#include <SDL.h>

#include <vector>

#include "platform/AffineBlit.h"
#include "platform/IRenderDevice.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SvgRasterizer.h"

// Plays draw commands onto an SDL_Renderer inside a viewport. Commands are in game screen
// pixels (origin bottom-left, Screen::width x height); the device flips y and scales to the
// viewport. Sprites come from the rasteriser's cache, text from the font cache.
class SdlRenderDevice : public IRenderDevice {
  public:
    SdlRenderDevice(SDL_Renderer* renderer, SvgRasterizer& sprites, FontCache& fonts)
        : renderer_(renderer), sprites_(sprites), fonts_(fonts) {}

    // Starts a frame in viewport (renderer pixels); drawing stays inside it.
    void Begin(const SDL_Rect& viewport, int screenWidth, int screenHeight);
    // The renderer pixels drawing may reach: the viewport and the banner band below it.
    const SDL_Rect& Area() const { return area_; }
    void End();
    // The surface a software renderer draws on (null for any other renderer): turned pictures are
    // then drawn straight into it, much faster than the renderer's own triangle filler.
    void UseSurface(SDL_Surface* surface) { surface_ = surface; }
    // Pictures and fills drawn straight into the surface so far.
    size_t directDraws() const { return directDraws_; }

    void SetClip(const Rect* clip) override;
    // Limits all drawing to this rectangle of renderer pixels (on top of SetClip); null lifts it.
    void SetOuterClip(const SDL_Rect* clip);
    // The renderer pixels a command can touch (a little generous), whether drawing it cut by a
    // clip gives the same pixels as drawing it whole, and which picture it would be drawn with
    // (the rasteriser may pick a sharper texture for the same command once its size is steady).
    SDL_Rect Footprint(const DrawCommand& command, bool& clipExact, uintptr_t& picture);
    void FillRect(const Rect& rect, Color color) override;
    void DrawQuad(const DrawCommand& quad) override;
    void DrawText(const DrawCommand& text) override;
    // True when the quad is an opaque, unrotated picture covering the whole screen (a background),
    // so nothing under it needs drawing.
    bool CoversScreenOpaquely(const DrawCommand& quad, int screenWidth, int screenHeight);

  private:
    // blend: the picture is blended with what is under it (false: an opaque picture drawn opaque).
    void DrawTexturedQuad(const DrawCommand& quad, const SvgRasterizer::Picture& picture, SDL_Color color,
                          bool blend);
    bool DrawTurnedDirectly(const std::array<Vector2, 4>& corners, const DrawCommand& quad,
                            const SvgRasterizer::Picture& picture, SDL_Color color, bool blend);
    // The surface and the clip in force, for drawing straight into it (direct_ only).
    affine_blit::Target DirectTarget() const {
        return {static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w, surface_->h,
                surface_->format->format == SDL_PIXELFORMAT_ARGB8888};
    }
    affine_blit::ClipRect DirectClip() const {
        return {appliedClip_.x, appliedClip_.y, appliedClip_.w, appliedClip_.h};
    }
    SDL_FPoint ToSdl(Vector2 p) const {
        return {float(viewport_.x) + p.x * scaleX_, float(viewport_.y + viewport_.h) - p.y * scaleY_};
    }
    void DrawRadial(const DrawCommand& quad, const SvgRasterizer::Picture& picture, SDL_Color color);
    void ApplyClip(SDL_Rect clip);
    // Where the lines of a text go: the block's top-left corner and size in renderer pixels.
    struct TextLayout {
        int bucket = 0;
        float scale = 1, lineSkip = 0, left = 0, top = 0, blockWidth = 0, blockHeight = 0;
        float inkHeight = 0;  // from the top to the bottom of the last line's picture
    };
    bool LayOut(const DrawCommand& text, TextLayout& layout);

    SDL_Renderer* renderer_;
    SvgRasterizer& sprites_;
    FontCache& fonts_;
    SDL_Rect viewport_{};
    bool outerClipped_ = false;
    SDL_Rect outerClip_{};
    SDL_Rect currentClip_{};
    SDL_Rect area_{};  // the viewport and the banner band below it
    SDL_Rect appliedClip_{};
    SDL_Surface* surface_ = nullptr;
    bool direct_ = false;  // surface_ is this frame's target, pixel for pixel
    size_t directDraws_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    std::vector<SDL_Vertex> vertices_;  // reused between draws
    std::vector<int> indices_;
};

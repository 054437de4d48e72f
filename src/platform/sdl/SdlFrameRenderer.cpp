#include "platform/sdl/SdlFrameRenderer.h"

#include <SDL_image.h>

#include <memory>

#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/RenderList.h"
#include "platform/Screen.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SvgRasterizer.h"

namespace {

// Textures belong to one renderer; the caches follow the renderer they were made for.
struct Caches {
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SvgRasterizer> sprites;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SdlRenderDevice> device;  // kept so its vertex buffers are reused
    RenderList list;
    uint64_t lastSignature = 0;
    bool hasLastSignature = false;
};

Caches& C() {
    static Caches caches;
    return caches;
}

void Bind(SDL_Renderer* renderer) {
    Caches& c = C();
    if (c.renderer == renderer && c.sprites) return;
    ReleaseRenderCaches();
    c.renderer = renderer;
    c.sprites = std::make_unique<SvgRasterizer>(renderer);
    c.fonts = std::make_unique<FontCache>(renderer);
    c.device = std::make_unique<SdlRenderDevice>(renderer, *c.sprites, *c.fonts);
}

}  // namespace

namespace {
void Draw(Caches& c, const SDL_Rect& viewport, Color background) {
    SdlRenderDevice& device = *c.device;
    device.Begin(viewport, Screen::width, Screen::height);
    // A full-screen opaque background makes the camera's fill invisible: skip it (a whole-screen
    // pass costs as much as the rest of a frame in software).
    bool covered = c.list.size() > 0 && device.CoversScreenOpaquely(c.list[0], Screen::width, Screen::height);
    if (!covered) device.FillRect({0, 0, float(Screen::width), float(Screen::height)}, background);
    if (Screen::bottomBand > 0)
        device.FillRect({0, -float(Screen::bottomBand), float(Screen::width), float(Screen::bottomBand)},
                        Color::Black());
    c.list.PlayOnto(device);
    device.End();
    c.fonts->EndFrame();
    c.sprites->EndFrame();
}

Color Background() {
    const Camera* cam = Camera::main();
    Color background = cam ? cam->backgroundColor : Color::Black();
    background.a = 1;
    return background;
}
}  // namespace

void RenderWorld(SDL_Renderer* renderer, const SDL_Rect& viewport) {
    if (!renderer) return;
    Bind(renderer);
    Caches& c = C();
    c.list.Build();
    Draw(c, viewport, Background());
}

bool RenderWorldIfChanged(SDL_Renderer* renderer, const SDL_Rect& viewport, bool force) {
    if (!renderer) return false;
    Bind(renderer);
    Caches& c = C();
    c.list.Build();
    Color background = Background();
    uint64_t signature = c.list.Signature() ^ (uint64_t(uint32_t(viewport.x)) << 1) ^
                         (uint64_t(uint32_t(viewport.y)) << 17) ^ (uint64_t(uint32_t(viewport.w)) << 33) ^
                         (uint64_t(uint32_t(viewport.h)) << 47) ^ (uint64_t(uint32_t(Screen::bottomBand)) << 40) ^
                         uint64_t(background.r * 255) ^ (uint64_t(background.g * 255) << 8) ^
                         (uint64_t(background.b * 255) << 16);
    if (!force && c.hasLastSignature && signature == c.lastSignature) return false;
    c.lastSignature = signature;
    c.hasLastSignature = true;
    // Paint the bars around a letterboxed viewport black; the viewport itself is drawn over.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect bars[4] = {{0, 0, outW, viewport.y},
                              {0, viewport.y + viewport.h, outW, outH - viewport.y - viewport.h},
                              {0, viewport.y, viewport.x, viewport.h},
                              {viewport.x + viewport.w, viewport.y, outW - viewport.x - viewport.w, viewport.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
    Draw(c, viewport, background);
    return true;
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path) {
    if (!renderer) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    SDL_RenderSetViewport(renderer, nullptr);
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Debug::LogWarning("Could not save " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

void ReleaseRenderCaches() {
    Caches& c = C();
    c.device.reset();
    c.sprites.reset();
    c.fonts.reset();
    c.renderer = nullptr;
    c.hasLastSignature = false;
}

#include "platform/sdl/SdlFrameRenderer.h"

#include <SDL_image.h>

#include <memory>

#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/DirtyRegions.h"
#include "platform/DrawChanges.h"
#include "platform/Files.h"
#include "platform/RenderList.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SvgRasterizer.h"

namespace {

// What a drawn picture depends on besides the objects: when none of it (nor the objects' change
// count) moved since a frame that found nothing to redraw, the next frame finds nothing either.
struct FrameKey {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Rect viewport{};
    int width = 0, height = 0, bottomBand = 0;
    const Camera* camera = nullptr;
    uint64_t changes = 0;
    uint64_t picturesLanded = 0;  // pictures drawn in the background replace their stand-ins
    bool operator==(const FrameKey& o) const {
        return renderer == o.renderer && surface == o.surface && SDL_RectEquals(&viewport, &o.viewport) &&
               width == o.width && height == o.height && bottomBand == o.bottomBand && camera == o.camera &&
               changes == o.changes && picturesLanded == o.picturesLanded;
    }
};

// Textures belong to one renderer; the caches follow the renderer they were made for.
struct Caches {
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SvgRasterizer> sprites;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<SdlRenderDevice> device;  // kept so its vertex buffers are reused
    RenderList list;
    uint64_t lastSignature = 0;
    bool hasLastSignature = false;
    // Partial redraws: what was drawn last time, and the frame it was drawn in.
    DirtyRegions dirty;
    SDL_Rect dirtyViewport{};
    uint64_t dirtyBackground = 0;
    std::vector<DrawnItem> items;
    std::vector<char> include;
    // The last frame that settled (nothing left to redraw), for each way of drawing; the caches'
    // own choices (text and pictures held at one size get their own sharp rendering a frame
    // later) settle too, which is why a frame is skipped only after one that found no change.
    FrameKey settledPartial, settledWhole;
    bool partialSettled = false, wholeSettled = false;
    size_t listsBuilt = 0;
};

Caches& C() {
    static Caches caches;
    return caches;
}

size_t g_partialRedrawRects = DirtyRegions::kMaxRects;

// Software renderers made on a surface, and that surface (SDL has no call that gives it back).
std::vector<std::pair<SDL_Renderer*, SDL_Surface*>>& SurfaceRenderers() {
    static std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> renderers;
    return renderers;
}

SDL_Surface* SurfaceOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    // A window's software renderer draws on the window's surface (made anew after a resize).
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) return SDL_GetWindowSurface(window);
    for (const auto& [r, surface] : SurfaceRenderers())
        if (r == renderer) return surface;
    return nullptr;
}

void Bind(SDL_Renderer* renderer) {
    Caches& c = C();
    if (c.renderer == renderer && c.sprites) {
        c.sprites->SyncFrame(Time::frameCount);
        c.device->UseSurface(SurfaceOf(renderer));
        return;
    }
    ReleaseRenderCaches();
    c.renderer = renderer;
    c.sprites = std::make_unique<SvgRasterizer>(renderer);
    c.fonts = std::make_unique<FontCache>(renderer);
    c.device = std::make_unique<SdlRenderDevice>(renderer, *c.sprites, *c.fonts);
    c.dirty.SetMaxRects(g_partialRedrawRects);
    c.device->UseSurface(SurfaceOf(renderer));
    c.sprites->SyncFrame(Time::frameCount);
}

FrameKey KeyOf(SDL_Renderer* renderer, const SDL_Rect& viewport) {
    Caches& c = C();
    uint64_t landed = c.renderer == renderer && c.sprites ? c.sprites->Land(Time::frameCount) : 0;
    return {renderer,           SurfaceOf(renderer), viewport,           Screen::width, Screen::height,
            Screen::bottomBand, Camera::main(),      DrawChanges::count, landed};
}

void BuildList(Caches& c) {
    c.list.Build();
    ++c.listsBuilt;
}

// Text sizes are decided from the last frame that was drawn: a frame skipped because nothing
// changed leaves its picture, and its text, on screen.
void SyncFonts(Caches& c) { c.fonts->SyncFrame(Time::frameCount); }

}  // namespace

namespace {
void Draw(Caches& c, const SDL_Rect& viewport, Color background) {
    SyncFonts(c);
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
}

Color Background() {
    const Camera* cam = Camera::main();
    Color background = cam ? cam->backgroundColor.get() : Color::Black();
    background.a = 1;
    return background;
}
}  // namespace

namespace {
uint64_t PackColor(Color c) {
    return uint64_t(c.r * 255) | (uint64_t(c.g * 255) << 8) | (uint64_t(c.b * 255) << 16);
}

void PaintBars(SDL_Renderer* renderer, const SDL_Rect& viewport) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect bars[4] = {
        {0, 0, outW, viewport.y},
        {0, viewport.y + viewport.h, outW, outH - viewport.y - viewport.h},
        {0, viewport.y, viewport.x, viewport.h},
        {viewport.x + viewport.w, viewport.y, outW - viewport.x - viewport.w, viewport.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
}
}  // namespace

void RenderWorld(SDL_Renderer* renderer, const SDL_Rect& viewport) {
    if (!renderer) return;
    Bind(renderer);
    Caches& c = C();
    BuildList(c);
    Draw(c, viewport, Background());
}

bool RenderWorldIfChanged(SDL_Renderer* renderer, const SDL_Rect& viewport, bool force) {
    if (!renderer) return false;
    Caches& c = C();
    const FrameKey key = KeyOf(renderer, viewport);
    if (!force && c.wholeSettled && key == c.settledWhole) return false;
    Bind(renderer);
    BuildList(c);
    Color background = Background();
    uint64_t signature = c.list.Signature() ^ (uint64_t(uint32_t(viewport.x)) << 1) ^
                         (uint64_t(uint32_t(viewport.y)) << 17) ^ (uint64_t(uint32_t(viewport.w)) << 33) ^
                         (uint64_t(uint32_t(viewport.h)) << 47) ^
                         (uint64_t(uint32_t(Screen::bottomBand)) << 40) ^ uint64_t(background.r * 255) ^
                         (uint64_t(background.g * 255) << 8) ^ (uint64_t(background.b * 255) << 16) ^
                         (key.picturesLanded * 0x9E3779B97F4A7C15ull);
    c.partialSettled = false;
    c.wholeSettled = !force && c.hasLastSignature && signature == c.lastSignature;
    c.settledWhole = key;
    if (c.wholeSettled) return false;
    c.lastSignature = signature;
    c.hasLastSignature = true;
    // Paint the bars around a letterboxed viewport black; the viewport itself is drawn over.
    PaintBars(renderer, viewport);
    Draw(c, viewport, background);
    return true;
}

int RenderWorldChangedRegions(SDL_Renderer* renderer, const SDL_Rect& viewport, bool force,
                              std::vector<SDL_Rect>& changed) {
    changed.clear();
    if (!renderer) return 0;
    Caches& c = C();
    const FrameKey key = KeyOf(renderer, viewport);
    if (!force && c.partialSettled && key == c.settledPartial) return 0;
    c.partialSettled = false;
    c.wholeSettled = false;
    Bind(renderer);
    BuildList(c);
    Color background = Background();
    SyncFonts(c);
    SdlRenderDevice& device = *c.device;
    // Footprints are measured in the frame's own geometry.
    device.Begin(viewport, Screen::width, Screen::height);
    c.items.resize(c.list.size());
    for (size_t i = 0; i < c.list.size(); ++i) {
        const DrawCommand& command = c.list[i];
        DrawnItem& item = c.items[i];
        uintptr_t picture = 0;
        SDL_Rect r = device.Footprint(command, item.clipExact, picture);
        item.key = HashOf(command) ^ (uint64_t(picture) * 0x9E3779B97F4A7C15ull);
        item.bounds = {r.x, r.y, r.w, r.h};
    }
    device.End();
    const SDL_Rect area = device.Area();
    bool sameFrame = SDL_RectEquals(&c.dirtyViewport, &area) && c.dirtyBackground == PackColor(background);
    if (force || !sameFrame) c.dirty.Invalidate();
    c.dirtyViewport = area;
    c.dirtyBackground = PackColor(background);
    // Software drawing pays by the pixel: it takes the exact union of the changes.
    const bool software = SurfaceOf(renderer) != nullptr;
    DirtyRegions::Result result = c.dirty.Update(c.items, {area.x, area.y, area.w, area.h}, software);
    c.hasLastSignature = false;  // the whole-picture shortcut is not kept up to date here
    if (result.full) {
        PaintBars(renderer, viewport);
        Draw(c, viewport, background);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        changed.push_back({0, 0, outW, outH});
        return 2;
    }
    if (result.rects.empty()) {
        c.partialSettled = true;
        c.settledPartial = key;
        return 0;
    }
    device.Begin(viewport, Screen::width, Screen::height);
    bool covered = c.list.size() > 0 && device.CoversScreenOpaquely(c.list[0], Screen::width, Screen::height);
    c.include.assign(c.list.size(), 0);
    // The banner band's black, under the viewport: only rectangles reaching it paint it (each fill
    // is a draw of its own on a GPU).
    const SDL_Rect band{area.x, viewport.y + viewport.h, area.w, area.y + area.h - (viewport.y + viewport.h)};
    for (const PixelRect& rect : result.rects) {
        SDL_Rect clip{rect.x, rect.y, rect.w, rect.h};
        device.SetOuterClip(&clip);
        if (!covered) device.FillRect({0, 0, float(Screen::width), float(Screen::height)}, background);
        if (Screen::bottomBand > 0 && SDL_HasIntersection(&clip, &band))
            device.FillRect({0, -float(Screen::bottomBand), float(Screen::width), float(Screen::bottomBand)},
                            Color::Black());
        // What does not reach the rectangle cannot change its pixels.
        for (size_t i = 0; i < c.list.size(); ++i) c.include[i] = c.items[i].bounds.Intersects(rect) ? 1 : 0;
        c.list.PlayOnto(device, &c.include);
        changed.push_back(clip);
    }
    device.SetOuterClip(nullptr);
    device.End();
    return 1;
}

void SetPartialRedrawRects(size_t most) {
    g_partialRedrawRects = most;
    C().dirty.SetMaxRects(most);
}

SDL_Renderer* CreateSurfaceRenderer(SDL_Surface* surface) {
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return nullptr;
    auto& all = SurfaceRenderers();
    // A destroyed renderer's address can come back for a new one: the newest entry wins.
    std::erase_if(all, [renderer](const auto& entry) { return entry.first == renderer; });
    all.emplace_back(renderer, surface);
    return renderer;
}

void DestroySurfaceRenderer(SDL_Renderer* renderer) {
    if (!renderer) return;
    if (C().renderer == renderer) ReleaseRenderCaches();
    // Forgotten at once: a renderer made later at this address must not be taken to draw on this
    // surface, which its owner may free next.
    std::erase_if(SurfaceRenderers(), [renderer](const auto& entry) { return entry.first == renderer; });
    SDL_DestroyRenderer(renderer);
}

namespace {
// An SDL stream that appends to a string: the PNG is made in memory and written in one atomic
// write, so a full disk is noticed and a failed write leaves no cut-short picture.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered; the PNG writer never goes back.
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? Sint64(text->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
}  // namespace

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path) {
    if (!renderer) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    SDL_RenderSetViewport(renderer, nullptr);
    std::string png;
    SDL_RWops* out = StringWriter(png);
    bool ok = out && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                          surface->pitch) == 0;
    if (out && !ok) SDL_RWclose(out);
    ok = ok && IMG_SavePNG_RW(surface, out, 1) == 0;  // closes the stream
    SDL_FreeSurface(surface);
    std::string why = ok ? "" : SDL_GetError();
    if (ok) ok = Files::WriteAllTextAtomic(path, png, why);
    if (!ok) Debug::LogWarning("Could not save " + path + ": " + why);
    return ok;
}

size_t TexturesBuiltForRenderer() {
    const Caches& c = C();
    return (c.sprites ? c.sprites->texturesBuilt() : 0) + (c.fonts ? c.fonts->texturesBuilt() : 0);
}

size_t DrawListsBuiltForRenderer() { return C().listsBuilt; }

size_t DirectDrawsForRenderer() {
    const Caches& c = C();
    return c.device ? c.device->directDraws() : 0;
}

void ReleaseRenderCaches() {
    Caches& c = C();
    c.device.reset();
    c.sprites.reset();
    c.fonts.reset();
    c.renderer = nullptr;
    c.hasLastSignature = false;
    c.partialSettled = c.wholeSettled = false;
    c.dirty.Invalidate();
}

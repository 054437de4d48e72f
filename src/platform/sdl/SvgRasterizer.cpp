#include "platform/sdl/SvgRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/sdl/SvgArt.h"

namespace {
bool IsBuiltin(const std::string& name) { return name.rfind("builtin/", 0) == 0; }
}  // namespace

constexpr size_t kMaxTintsPerSize = 24;
// Baking is for many small pictures in a few colours (bubbles, dots). A big one fading in and out
// (a cover over the whole screen) would keep two dozen screen-sized copies: it is tinted while
// drawn instead.
constexpr size_t kMaxBakedPixels = 256 * 256;
constexpr size_t kMaxTrackedSizes = 32;
constexpr uint64_t kUnusedFrames = 600;

SvgRasterizer::SvgRasterizer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    bakeTints_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SvgRasterizer::~SvgRasterizer() { Clear(); }

void SvgRasterizer::Clear() {
    for (auto& [name, source] : sources_) {
        for (Sized& s : source.sizes) {
            SDL_DestroyTexture(s.texture);
            for (Tinted& t : s.tints) SDL_DestroyTexture(t.texture);
        }
    }
    sources_.clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
}

size_t SvgRasterizer::textureCount() const {
    size_t n = placeholder_ ? 1 : 0;
    for (const auto& [name, source] : sources_)
        for (const Sized& s : source.sizes) n += 1 + s.tints.size();
    return n;
}

int SvgRasterizer::Bucket(float pixels) {
    if (!(pixels > 4)) return 4;
    if (pixels >= 2048) return 2048;
    double step = std::ceil(4 * std::log2(double(pixels)) - 1e-6);
    return std::clamp(int(std::ceil(std::exp2(step / 4) - 1e-6)), 4, 2048);
}

SvgRasterizer::Source& SvgRasterizer::Load(const std::string& name) {
    auto it = sources_.find(name);
    if (it != sources_.end()) return it->second;
    Source& source = sources_[name];
    if (IsBuiltin(name)) {
        source.art = SvgArt::Builtin(name);
        source.broken = !source.art;
        if (source.broken) Debug::LogWarning("Unknown built-in sprite '" + name + "'; drawing a placeholder");
        return source;
    }
    // Sprite names are ours, but a name must not reach outside the sprites folder.
    if (name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) {
        Debug::LogWarning("Sprite name '" + name + "' is not a plain asset name; drawing a placeholder");
        source.broken = true;
        return source;
    }
    std::string path = Resources::PathOf("sprites/" + name + ".svg");
    std::string error;
    source.art = SvgArt::OpenFile(path, error);
    if (!source.art) {
        Debug::LogWarning("Sprite '" + name + "' could not be loaded from " + path + ": " + error +
                          "; drawing a placeholder");
        source.broken = true;
    }
    return source;
}

bool SvgRasterizer::Rasterise(const std::string& name, const Source& source, Sized& out) {
    int w = out.width, h = out.height;
    std::vector<uint32_t> pixels;
    std::string error;
    if (!source.art || !source.art->Draw(w, h, pixels, error)) {
        Debug::LogWarning("Sprite '" + name + "' could not be drawn: " + error);
        return false;
    }
    // A picture that draws nothing at a fair size (no size of its own, or cut short) would
    // leave invisible bubbles: it is treated as broken. Every shipped sprite has ink.
    if (source.art->FromFile() && w >= 16 && h >= 16 &&
        std::none_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; })) {
        Debug::LogWarning("Sprite '" + name + "' draws nothing (empty, or cut short); drawing a placeholder");
        return false;
    }
    out.texture = Upload(pixels, w, h, &out.pixels);
    if (!out.texture) Debug::LogWarning("No texture for sprite '" + name + "': " + SDL_GetError());
    if (out.pixels) {
        // The box of texels with any alpha: drawing turned skips the margins outside it.
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixels[size_t(y) * size_t(w) + size_t(x)] >> 24) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
        out.visibleX0 = std::min(x0, x1);
        out.visibleY0 = std::min(y0, y1);
        out.visibleX1 = x1;
        out.visibleY1 = y1;
    }
    return out.texture != nullptr;
}

SDL_Texture* SvgRasterizer::Upload(const std::vector<uint32_t>& pixels, int w, int h,
                                   const uint32_t** pixelsOut) {
    ++built_;
    // A software renderer's streaming texture is a surface whose pixels a lock hands out (and an
    // unlock leaves as they are): our own drawing reads them there, with no copy kept beside it.
    const bool reachable = pixelsOut && bakeTints_;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          reachable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    if (reachable) {
        void* own = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &own, &pitch) == 0) {
            SDL_UnlockTexture(texture);
            const auto* first = static_cast<const uint32_t*>(own);
            // Only packed rows holding what was uploaded are read from (a renderer that hands out a
            // scratch buffer instead is drawn by the renderer itself).
            if (own && pitch == w * 4 && std::equal(pixels.begin(), pixels.end(), first)) *pixelsOut = first;
        }
    }
    // Fully opaque pictures (backgrounds) copy without blending, several times faster in software.
    bool opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

const SvgRasterizer::Tinted* SvgRasterizer::BakeTint(Sized& sized, Uint32 rgba) {
    for (const Tinted& t : sized.tints)
        if (t.rgba == rgba) return &t;
    const size_t count = size_t(sized.width) * size_t(sized.height);
    if (!sized.pixels || sized.tints.size() >= kMaxTintsPerSize || count > kMaxBakedPixels) return nullptr;
    uint32_t tr = rgba >> 24, tg = (rgba >> 16) & 255, tb = (rgba >> 8) & 255, ta = rgba & 255;
    std::vector<uint32_t> tinted(count);
    for (size_t i = 0; i < tinted.size(); ++i) {
        uint32_t p = sized.pixels[i];
        uint32_t a = ((p >> 24) * ta + 127) / 255, r = (((p >> 16) & 255) * tr + 127) / 255;
        uint32_t g = (((p >> 8) & 255) * tg + 127) / 255, b = ((p & 255) * tb + 127) / 255;
        tinted[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    const uint32_t* own = nullptr;
    SDL_Texture* texture = Upload(tinted, sized.width, sized.height, &own);
    if (!texture) return nullptr;
    sized.tints.push_back({rgba, texture, own});
    return &sized.tints.back();
}

SDL_Texture* SvgRasterizer::Placeholder() {
    if (placeholder_) return placeholder_;
    // Magenta and black checks: impossible to mistake for real art.
    uint32_t pixels[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = ((x / 4 + y / 4) % 2) ? 0xff000000u : 0xffff00ffu;
    placeholder_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    if (placeholder_) {
        SDL_UpdateTexture(placeholder_, nullptr, pixels, 8 * 4);
        SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    return placeholder_;
}

SvgRasterizer::Sized* SvgRasterizer::Find(Source& source, int w, int h, bool exact) {
    for (Sized& s : source.sizes)
        if (s.width == w && s.height == h && s.exact == exact) return &s;
    return nullptr;
}

bool SvgRasterizer::SteadySize(Source& source, int w, int h) {
    for (Source::Request& r : source.recent) {
        if (r.width != w || r.height != h) continue;
        if (r.lastFrame + 1 < frame_) r.firstFrame = frame_;  // a gap: start counting again
        r.lastFrame = frame_;
        return r.firstFrame < frame_;
    }
    std::erase_if(source.recent, [this](const Source::Request& r) { return r.lastFrame + 1 < frame_; });
    if (source.recent.size() < kMaxTrackedSizes) source.recent.push_back({w, h, frame_, frame_});
    return false;
}

SvgRasterizer::Picture SvgRasterizer::Get(const std::string& name, float width, float height,
                                          SDL_Color tint) {
    if (name.empty()) return {};
    Source& source = Load(name);
    if (source.broken) return {Placeholder(), false, false, {}};
    int ew = std::clamp(int(std::lround(width)), 1, 2048), eh = std::clamp(int(std::lround(height)), 1, 2048);
    Sized* sized = Find(source, ew, eh, true);
    if (!sized) {
        // Sizes that change every frame (a pop or a pulse) share bucket textures instead.
        bool steady = SteadySize(source, ew, eh);
        int w = steady ? ew : Bucket(width), h = steady ? eh : Bucket(height);
        sized = Find(source, w, h, steady);
        if (!sized) {
            Sized fresh{w, h, steady, frame_, nullptr, nullptr, {}};
            if (!Rasterise(name, source, fresh)) {
                source.broken = true;  // warned already; do not retry every frame
                return {Placeholder(), false, false, {}};
            }
            source.sizes.push_back(std::move(fresh));
            sized = &source.sizes.back();
        }
    }
    sized->lastUsed = frame_;
    Uint32 rgba = (Uint32(tint.r) << 24) | (Uint32(tint.g) << 16) | (Uint32(tint.b) << 8) | tint.a;
    Picture picture{sized->texture, false, sized->exact, {}};
    if (sized->pixels)
        picture.pixels = {sized->pixels,    sized->width,     sized->height,   sized->visibleX0,
                          sized->visibleY0, sized->visibleX1, sized->visibleY1};
    if (bakeTints_ && rgba != 0xffffffffu && rgba != 0)
        if (const Tinted* baked = BakeTint(*sized, rgba)) {
            picture.texture = baked->texture;
            picture.tinted = true;
            picture.tintedPixels = baked->pixels;
        }
    return picture;
}

void SvgRasterizer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto& [name, source] : sources_)
        std::erase_if(source.sizes, [this](Sized& s) {
            if (s.lastUsed + kUnusedFrames > frame_) return false;
            SDL_DestroyTexture(s.texture);
            for (Tinted& t : s.tints) SDL_DestroyTexture(t.texture);
            return true;
        });
}

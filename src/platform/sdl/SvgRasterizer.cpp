#include "platform/sdl/SvgRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/sdl/SvgArt.h"
#include "platform/sdl/SvgDrawQueue.h"

namespace {
bool IsBuiltin(const std::string& name) { return name.rfind("builtin/", 0) == 0; }
bool g_drawInBackground = false;
bool g_makeAsTheyAppear = true;
bool g_shareTextures = false;
}  // namespace

constexpr size_t kMaxTintsPerSize = 24;
// Baking is for many small pictures in a few colours (bubbles, dots). A big one fading in and out
// (a cover over the whole screen) would keep two dozen screen-sized copies: it is tinted while
// drawn instead.
constexpr size_t kMaxBakedPixels = 256 * 256;
constexpr size_t kMaxTrackedSizes = 32;
// A big picture (a background, a cover, a menu panel) is rasterised at its own size as it appears,
// rather than at a bucket and again at its own size in the next frame: each of those is megabytes,
// and its rasterising holds two more copies for a moment.
constexpr int kAppearingPixels = 256 * 256;
constexpr uint64_t kUnusedFrames = 600;
// Drawing in the background: pictures up to this many pixels are drawn in the frame (well under a
// millisecond even for the browser's rasteriser), and a stand-in drawn at once has at most this
// many; a background draw nobody asked for in this many frames is withdrawn.
constexpr int kInFramePixels = 32 * 32;
constexpr int kStandInPixels = 96 * 96;
constexpr uint64_t kWithdrawAfterFrames = 3;
constexpr size_t kUploadPixelsPerFrame = 256 * 256;
// Drawing in the background: a size has to hold this many frames before it is drawn anew, while a
// drawn size near it stands in (a breathing cat or a shrinking card changes size every frame or two;
// drawing and uploading each size cost more than the frame has, and scaled by a few per cent, or
// shrunk while it moves, it looks the same).
constexpr uint64_t kSettleFrames = 15;

void SvgRasterizer::SetDrawingInBackground(bool on) { g_drawInBackground = on; }
void SvgRasterizer::SetMakingBigPicturesAsTheyAppear(bool on) { g_makeAsTheyAppear = on; }
void SvgRasterizer::SetSharingTextures(bool on) { g_shareTextures = on; }

SvgRasterizer::SvgRasterizer(SDL_Renderer* renderer)
    : renderer_(renderer), atlas_(renderer, TextureAtlas::kPictures) {
    SDL_RendererInfo info{};
    bakeTints_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Has to run while the renderer still exists, because SDL frees a renderer's textures along with
// it.
SvgRasterizer::~SvgRasterizer() { Clear(); }

void SvgRasterizer::Clear() {
    if (!drawing_.empty()) SvgDrawQueue::Shared().Forget(this);
    drawing_.clear();
    for (Staged& s : staged_) Release(s.sized);
    staged_.clear();
    for (auto& [name, source] : sources_)
        for (Sized& s : source.sizes) Release(s);
    sources_.clear();
    atlas_.Clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
}

size_t SvgRasterizer::textureCount() const {
    size_t n = placeholder_ ? 1 : 0;
    for (const auto& [name, source] : sources_)
        for (const Sized& s : source.sizes) n += 1 + s.tints.size();
    return n;
}

// Rounds a length up to one of four steps per doubling, so a changing size reuses few textures.
// For 100, 4 * log2 is 26.6, rounded up to 27, and 2^(27/4) = 107.6 gives 108. The small
// subtractions keep exact steps such as 64 from slipping up to the next one.
int SvgRasterizer::Bucket(float pixels) {
    // Written as a negation so that NaN also lands here.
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
    std::vector<uint32_t> pixels;
    std::string error;
    if (!source.art || !source.art->Draw(out.width, out.height, pixels, error)) {
        Debug::LogWarning("Sprite '" + name + "' could not be drawn: " + error);
        return false;
    }
    return Finish(name, source, out, std::move(pixels));
}

bool SvgRasterizer::Finish(const std::string& name, const Source& source, Sized& out,
                           std::vector<uint32_t> pixels, SDL_Texture* filled) {
    int w = out.width, h = out.height;
    // A picture that draws nothing at a fair size (no size of its own, or cut short) would
    // leave invisible bubbles: it is treated as broken. Every shipped sprite has ink.
    if (source.art->FromFile() && w >= 16 && h >= 16 &&
        std::none_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; })) {
        Debug::LogWarning("Sprite '" + name + "' draws nothing (empty, or cut short); drawing a placeholder");
        if (filled) Release(out);
        return false;
    }
    if (filled) {
        // A shared texture keeps its own blending and filtering.
        out.texture = out.spot.texture ? filled : Dress(filled, pixels);
    } else {
        if (g_shareTextures && !bakeTints_) out.spot = atlas_.Place(w, h);
        if (out.spot.texture) {
            ++built_;
            out.texture = out.spot.texture;
            atlas_.Fill(out.spot, pixels.data(), w * 4);
        } else {
            out.texture = Upload(pixels, w, h, &out.pixels);
        }
    }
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
    return Dress(texture, pixels);
}

bool SvgRasterizer::MakeTexture(Sized& sized) {
    if (g_shareTextures && !bakeTints_) {
        sized.spot = atlas_.Place(sized.width, sized.height);
        if (sized.spot.texture) {
            sized.texture = sized.spot.texture;
            return true;
        }
    }
    sized.spot = {};
    sized.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      sized.width, sized.height);
    return sized.texture != nullptr;
}

void SvgRasterizer::Release(Sized& sized) {
    if (sized.spot.texture)
        atlas_.GiveBack(sized.spot);
    else if (sized.texture)
        SDL_DestroyTexture(sized.texture);
    for (Tinted& t : sized.tints) SDL_DestroyTexture(t.texture);
    sized.tints.clear();
    sized.texture = nullptr;
    sized.spot = {};
}

SDL_Texture* SvgRasterizer::Dress(SDL_Texture* texture, const std::vector<uint32_t>& pixels) {
    // Fully opaque pictures (backgrounds) copy without blending, several times faster in software.
    bool opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool SvgRasterizer::Appearing(const Source& source) const {
    // Decided from the frames before this one alone, so every draw of one frame agrees. Where
    // big pictures are drawn in the background, a stand-in comes first anyway.
    if (g_drawInBackground || !g_makeAsTheyAppear) return false;
    return source.askedBefore == kNever || source.askedBefore + 1 < frame_;
}

bool SvgRasterizer::SteadyTint(Source& source, Uint32 rgba) {
    for (Source::AskedTint& a : source.tints) {
        if (a.rgba != rgba) continue;
        if (a.lastFrame + 1 < frame_) a.firstFrame = frame_;  // a gap: start counting again
        a.lastFrame = frame_;
        return a.firstFrame < frame_;
    }
    std::erase_if(source.tints, [this](const Source::AskedTint& a) { return a.lastFrame + 1 < frame_; });
    if (source.tints.size() < kMaxTrackedSizes) source.tints.push_back({rgba, frame_, frame_});
    return false;
}

const SvgRasterizer::Tinted* SvgRasterizer::BakedTint(Sized& sized, Uint32 rgba, Source& source) {
    for (const Tinted& t : sized.tints)
        if (t.rgba == rgba) return &t;
    const size_t count = size_t(sized.width) * size_t(sized.height);
    if (!sized.pixels || sized.tints.size() >= kMaxTintsPerSize || count > kMaxBakedPixels) return nullptr;
    if (!SteadyTint(source, rgba)) return nullptr;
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

// One texture serves every broken name. If it cannot be created the result is null and the next
// call tries again.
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

// The exact flag is part of the match: a bucket texture that happens to have the wanted dimensions
// does not count as an exact one.
SvgRasterizer::Sized* SvgRasterizer::Find(Source& source, int w, int h, bool exact) {
    for (Sized& s : source.sizes)
        if (s.width == w && s.height == h && s.exact == exact) return &s;
    return nullptr;
}

uint64_t SvgRasterizer::HeldFrames(Source& source, int w, int h) {
    for (Source::Request& r : source.recent) {
        if (r.width != w || r.height != h) continue;
        if (r.lastFrame + 1 < frame_) r.firstFrame = frame_;  // a gap: start counting again
        r.lastFrame = frame_;
        return frame_ - r.firstFrame;
    }
    std::erase_if(source.recent, [this](const Source::Request& r) { return r.lastFrame + 1 < frame_; });
    if (source.recent.size() < kMaxTrackedSizes) source.recent.push_back({w, h, frame_, frame_});
    return 0;
}

SvgRasterizer::Sized* SvgRasterizer::NearDrawn(Source& source, int w, int h, uint64_t held) {
    // A size new this frame is moving: anything from a little smaller to much bigger will do. One
    // that held a frame or two may be a slow swing (breathing): only a few per cent off.
    const double low = held == 0 ? 0.8 : 0.93, high = held == 0 ? 2.5 : 1.08;
    Sized* best = nullptr;
    double bestDistance = 0;
    for (Sized& s : source.sizes) {
        const double rx = double(s.width) / w, ry = double(s.height) / h;
        if (rx < low || rx > high || ry < low || ry > high) continue;
        const double distance = std::fabs(std::log(rx * ry));
        if (!best || distance < bestDistance) {
            best = &s;
            bestDistance = distance;
        }
    }
    return best;
}

SvgRasterizer::Picture SvgRasterizer::Get(const std::string& name, float width, float height,
                                          SDL_Color tint) {
    if (name.empty()) return {};
    Source& source = Load(name);
    if (source.askedIn != frame_) {
        source.askedBefore = source.askedIn;
        source.askedIn = frame_;
    }
    if (source.broken) return {Placeholder(), {}, false, false, {}};
    int ew = std::clamp(int(std::lround(width)), 1, 2048), eh = std::clamp(int(std::lround(height)), 1, 2048);
    Sized* sized = nullptr;
    bool standIn = false;
    if (g_drawInBackground && name == "builtin/square") {
        // Solid white at any size: where pictures are slow to make, one small one is scaled.
        ew = eh = 16;
        sized = Find(source, ew, eh, false);
        if (!sized) {
            Sized fresh{ew, eh, false, frame_, nullptr, {}, {}};
            if (!Rasterise(name, source, fresh)) return {Placeholder(), {}, false, false, {}};
            source.sizes.push_back(std::move(fresh));
            sized = &source.sizes.back();
        }
    } else {
        sized = Find(source, ew, eh, true);
    }
    if (!sized) {
        // Sizes that change every frame (a pop or a pulse) share bucket textures instead.
        const uint64_t held = HeldFrames(source, ew, eh);
        bool steady = held > 0 || (ew * eh >= kAppearingPixels && Appearing(source));
        if (g_drawInBackground && held < kSettleFrames) {
            sized = NearDrawn(source, ew, eh, held);
            standIn = sized != nullptr;
        }
        int w = steady ? ew : Bucket(width), h = steady ? eh : Bucket(height);
        if (!sized) sized = Find(source, w, h, steady);
        if (!sized && InBackground(source, w, h)) {
            sized = StandIn(name, source, w, h, steady);
            standIn = sized != nullptr;
            if (!sized) return {Placeholder(), {}, false, false, {}};
        }
        if (!sized) {
            Sized fresh{w, h, steady, frame_, nullptr, nullptr, {}};
            if (!Rasterise(name, source, fresh)) {
                source.broken = true;  // warned already; do not retry every frame
                return {Placeholder(), {}, false, false, {}};
            }
            source.sizes.push_back(std::move(fresh));
            sized = &source.sizes.back();
        }
    }
    sized->lastUsed = frame_;
    Uint32 rgba = (Uint32(tint.r) << 24) | (Uint32(tint.g) << 16) | (Uint32(tint.b) << 8) | tint.a;
    Picture picture{sized->texture, sized->spot.area, false, sized->exact && !standIn, {}};
    if (sized->pixels)
        picture.pixels = {sized->pixels,    sized->width,     sized->height,   sized->visibleX0,
                          sized->visibleY0, sized->visibleX1, sized->visibleY1};
    if (bakeTints_ && rgba != 0xffffffffu && rgba != 0)
        if (const Tinted* baked = BakedTint(*sized, rgba, source)) {
            picture.texture = baked->texture;
            picture.tinted = true;
            picture.tintedPixels = baked->pixels;
        }
    return picture;
}

bool SvgRasterizer::InBackground(const Source& source, int w, int h) const {
    if (!g_drawInBackground || !source.art || !source.art->DrawsOnAnyThread() || w * h <= kInFramePixels)
        return false;
    // With nothing drawn yet to stand in, a picture no bigger than a stand-in is drawn as it is.
    return !source.sizes.empty() || w * h > kStandInPixels;
}

SvgRasterizer::Sized* SvgRasterizer::StandIn(const std::string& name, Source& source, int w, int h,
                                             bool exact) {
    auto asked = std::find_if(source.pending.begin(), source.pending.end(), [&](const Source::Pending& p) {
        return p.width == w && p.height == h && p.exact == exact;
    });
    if (asked != source.pending.end()) {
        asked->lastWanted = frame_;
    } else {
        uint64_t id = SvgDrawQueue::Shared().Request(this, source.art, w, h);
        source.pending.push_back({w, h, exact, id, frame_});
        drawing_[id] = name;
    }
    // The size drawn already that is nearest in area stands in.
    Sized* best = nullptr;
    double bestDistance = 0;
    for (Sized& s : source.sizes) {
        double distance = std::fabs(std::log(double(s.width) * s.height / (double(w) * h)));
        if (!best || distance < bestDistance) {
            best = &s;
            bestDistance = distance;
        }
    }
    if (best) return best;
    // Nothing drawn yet: a small one now, of the same shape.
    double shrink = std::sqrt(double(kStandInPixels) / (double(w) * h));
    Sized quick{std::max(1, int(w * shrink)), std::max(1, int(h * shrink)), false, frame_, nullptr, {}, {}};
    if (!Rasterise(name, source, quick)) {
        source.broken = true;
        return nullptr;
    }
    source.sizes.push_back(std::move(quick));
    return &source.sizes.back();
}

uint64_t SvgRasterizer::Land(uint64_t gameFrame) {
    if ((drawing_.empty() && staged_.empty()) || (landedOnce_ && gameFrame == landedFrame_)) return landed_;
    landedOnce_ = true;
    landedFrame_ = gameFrame;
    SvgDrawQueue& queue = SvgDrawQueue::Shared();
    for (SvgDrawQueue::Done& done : queue.TakeDone(this)) {
        auto named = drawing_.find(done.id);
        if (named == drawing_.end()) continue;
        const std::string name = std::move(named->second);
        drawing_.erase(named);
        auto found = sources_.find(name);
        if (found == sources_.end()) continue;
        Source& source = found->second;
        auto p = std::find_if(source.pending.begin(), source.pending.end(),
                              [&](const Source::Pending& q) { return q.id == done.id; });
        if (p == source.pending.end()) continue;
        if (!done.ok) {
            Debug::LogWarning("Sprite '" + name + "' could not be drawn: " + done.error);
            source.broken = true;
            source.pending.erase(p);
            continue;
        }
        ++built_;
        Staged staged{
            name, done.id, {p->width, p->height, p->exact, frame_, nullptr, {}, {}}, std::move(done.pixels)};
        if (!MakeTexture(staged.sized)) {
            Debug::LogWarning("No texture for sprite '" + name + "': " + SDL_GetError());
            source.broken = true;
            source.pending.erase(p);
            continue;
        }
        p->landing = true;
        staged_.push_back(std::move(staged));
    }
    // Pixels go to the screen's memory a band of rows a frame: a whole backdrop at once takes
    // longer than a frame in the browser.
    size_t budget = kUploadPixelsPerFrame;
    while (!staged_.empty() && budget > 0) {
        Staged& up = staged_.front();
        const int w = up.sized.width, h = up.sized.height;
        // A small picture in a shared texture goes up whole, with its border, in one upload.
        const int rows = up.sized.spot.texture ? h : std::clamp(int(budget / size_t(w)), 1, h - up.row);
        if (up.sized.spot.texture) {
            atlas_.Fill(up.sized.spot, up.pixels.data(), w * 4);
        } else {
            const SDL_Rect band{0, up.row, w, rows};
            SDL_UpdateTexture(up.sized.texture, &band, up.pixels.data() + size_t(up.row) * size_t(w), w * 4);
        }
        up.row += rows;
        budget -= std::min(budget, size_t(rows) * size_t(w));
        if (up.row < h) break;
        Staged whole = std::move(up);
        staged_.erase(staged_.begin());
        auto found = sources_.find(whole.name);
        if (found == sources_.end()) {
            Release(whole.sized);
            continue;
        }
        Source& source = found->second;
        std::erase_if(source.pending, [&](const Source::Pending& q) { return q.id == whole.id; });
        if (Finish(whole.name, source, whole.sized, std::move(whole.pixels), whole.sized.texture)) {
            source.sizes.push_back(std::move(whole.sized));
            ++landed_;
        } else {
            source.broken = true;
        }
    }
    // Sizes nobody asks for any more (a picture that grew past them) are not drawn.
    for (auto& [name, source] : sources_)
        std::erase_if(source.pending, [&](const Source::Pending& p) {
            if (p.landing || p.lastWanted + kWithdrawAfterFrames >= frame_) return false;
            queue.Withdraw(p.id);
            drawing_.erase(p.id);
            return true;
        });
    return landed_;
}

void SvgRasterizer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto& [name, source] : sources_)
        std::erase_if(source.sizes, [this](Sized& s) {
            if (s.lastUsed + kUnusedFrames > frame_) return false;
            Release(s);
            return true;
        });
}

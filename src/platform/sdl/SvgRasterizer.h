#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AffineBlit.h"
#include "platform/sdl/GameFrameSync.h"
#include "platform/sdl/SvgArt.h"
#include "platform/sdl/TextureAtlas.h"

// Turns sprite names into textures: assets/sprites/<name>.svg or a built-in shape, drawn by
// SvgArt. Each name is rasterised once per size bucket (steps of about 19%), so scaling
// animations reuse a handful of textures. A missing or broken picture logs one warning and
// yields a magenta placeholder.
class SvgRasterizer {
  public:
    explicit SvgRasterizer(SDL_Renderer* renderer);
    ~SvgRasterizer();
    SvgRasterizer(const SvgRasterizer&) = delete;
    SvgRasterizer& operator=(const SvgRasterizer&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        // Where in the texture the picture lies (a texture shared with other small pictures); an
        // empty area is the whole texture.
        SDL_Rect area{0, 0, 0, 0};
        bool tinted = false;  // the tint is already in the pixels: draw it unmodulated
        bool exact = false;   // rasterised at the drawn size: copy it 1:1, unscaled
        // The untinted straight-alpha pixels behind the texture and the box of those with any
        // alpha, kept for a software renderer to draw turned (null pixels otherwise); valid until
        // the next frame ends.
        affine_blit::Picture pixels;
        // With a baked tint, the tinted texture's own pixels (the same size and box as pixels):
        // an upright copy of them needs no tint per pixel.
        const uint32_t* tintedPixels = nullptr;
    };
    // A texture for the sprite drawn at about width x height pixels; never null unless the
    // renderer cannot create textures at all.
    SDL_Texture* Get(const std::string& name, float width, float height) {
        return Get(name, width, height, {}).texture;
    }
    // The same, with the tint baked in when that is cheaper than modulating while drawing
    // (the software renderer modulates slowly): a tint held from one frame to the next. A few
    // tints per size are kept.
    Picture Get(const std::string& name, float width, float height, SDL_Color tint);
    // The pixel size a changing size is rasterised at (at least the request, up to 2048).
    // A size that stays the same from one frame to the next gets its own exact texture,
    // which copies faster and sharper than a scaled one. So does a big picture as it appears (one
    // not drawn in the frame before), which is mostly at the size it keeps.
    static int Bucket(float pixels);
    // Ends a frame: textures unused for a while are freed.
    void EndFrame();
    // Big pictures drawn on a worker thread instead of within the frame, for a rasteriser too slow
    // for that (the browser's): until one lands, the nearest size drawn already (or a small one
    // drawn at once) stands in, scaled. Off unless turned on: the desktop draws every picture
    // in the frame that first needs it.
    static void SetDrawingInBackground(bool on);
    // Whether a big picture is made at its own size the moment it appears (on unless turned off;
    // never while drawing in the background, where a stand-in comes first).
    static void SetMakingBigPicturesAsTheyAppear(bool on);
    // Small pictures placed in shared textures (TextureAtlas), for a renderer whose draws cost
    // more than their pixels (WebGL). Off unless turned on; never for a software renderer.
    static void SetSharingTextures(bool on);
    // Takes in the pictures drawn in the background, once per game frame (before it is drawn, so
    // every draw of the frame sees the same ones). Returns how many have landed so far: a new
    // one changes the picture even when nothing on screen moved.
    uint64_t Land(uint64_t gameFrame);
    // Called before drawing a game frame: the first draw of a new game frame ends the last one,
    // so every draw of one game frame (a partial redraw and a full one) picks the same pictures.
    void SyncFrame(uint64_t gameFrame) {
        if (frames_.NewFrame(gameFrame)) EndFrame();
    }
    size_t textureCount() const;
    // Textures made so far (rasterised pictures and baked tints), to check that steady drawing
    // makes none.
    size_t texturesBuilt() const { return built_; }
    void Clear();

  private:
    struct Tinted {
        Uint32 rgba;
        SDL_Texture* texture;
        const uint32_t* pixels;  // the texture's own, for a software renderer (else null)
    };
    struct Sized {
        int width, height;
        bool exact;
        uint64_t lastUsed;
        SDL_Texture* texture;
        // Straight alpha, for a software renderer: tints are baked from it, and our own span code
        // draws from it. It is the texture's own memory (a software texture is plain pixels).
        const uint32_t* pixels = nullptr;
        std::vector<Tinted> tints;
        int visibleX0 = 0, visibleY0 = 0, visibleX1 = 0, visibleY1 = 0;
        TextureAtlas::Spot spot{};  // a place in a shared texture (texture is its page), or none
    };
    struct Source {
        bool broken = false;
        std::shared_ptr<const SvgArt> art;  // shared with a background draw
        std::vector<Sized> sizes;
        struct Pending {
            int width, height;
            bool exact;
            uint64_t id, lastWanted;
            bool landing = false;  // drawn, its pixels going up to the texture
        };
        std::vector<Pending> pending;  // being drawn in the background
        struct Request {
            int width, height;
            uint64_t firstFrame, lastFrame;
        };
        std::vector<Request> recent;  // exact sizes asked for lately, to spot steady ones
        // Tints asked for lately (at any size): one is baked once it is asked for in two frames
        // running, so a fade (a new alpha every frame) bakes nothing it would use only once.
        struct AskedTint {
            Uint32 rgba;
            uint64_t firstFrame, lastFrame;
        };
        std::vector<AskedTint> tints;
        // The last frame this picture was asked for, and the one before that frame: a picture not
        // drawn in the frame before is appearing, mostly at the size it will keep.
        uint64_t askedIn = kNever, askedBefore = kNever;
    };
    static constexpr uint64_t kNever = ~uint64_t(0);
    bool Appearing(const Source& source) const;
    Sized* Find(Source& source, int width, int height, bool exact);
    // How many frames in a row before this one the size was asked for (0: it is new).
    uint64_t HeldFrames(Source& source, int width, int height);
    // A picture drawn already that the screen can scale to a size still changing, or null.
    Sized* NearDrawn(Source& source, int width, int height, uint64_t held);
    Source& Load(const std::string& name);
    bool Rasterise(const std::string& name, const Source& source, Sized& out);
    // Checks, keeps and uploads drawn pixels (into filled when given: a texture holding them already).
    bool Finish(const std::string& name, const Source& source, Sized& out, std::vector<uint32_t> pixels,
                SDL_Texture* filled = nullptr);
    SDL_Texture* Dress(SDL_Texture* texture, const std::vector<uint32_t>& pixels);
    bool InBackground(const Source& source, int width, int height) const;
    Sized* StandIn(const std::string& name, Source& source, int width, int height, bool exact);
    // pixelsOut, when given, receives the texture's own pixels (software renderers only; null when
    // they cannot be reached).
    SDL_Texture* Upload(const std::vector<uint32_t>& pixels, int width, int height,
                        const uint32_t** pixelsOut = nullptr);
    // The size's pixels with the tint baked in: made when the tint is steady, else null.
    const Tinted* BakedTint(Sized& sized, Uint32 rgba, Source& source);
    bool SteadyTint(Source& source, Uint32 rgba);
    // A texture for a picture of that size: a place in a shared one when it fits, else its own.
    bool MakeTexture(Sized& sized);
    void Release(Sized& sized);
    SDL_Texture* Placeholder();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Source> sources_;
    SDL_Texture* placeholder_ = nullptr;
    bool bakeTints_ = false;
    TextureAtlas atlas_;
    uint64_t frame_ = 0;
    size_t built_ = 0;
    GameFrameSync frames_;
    std::unordered_map<uint64_t, std::string> drawing_;  // background draws: id -> sprite name
    struct Staged {
        std::string name;
        uint64_t id;
        Sized sized;
        std::vector<uint32_t> pixels;
        int row = 0;  // rows uploaded so far
    };
    std::vector<Staged> staged_;
    uint64_t landed_ = 0, landedFrame_ = 0;
    bool landedOnce_ = false;
};

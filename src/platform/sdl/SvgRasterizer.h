#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

typedef struct _RsvgHandle RsvgHandle;

// Turns sprite names into textures: assets/sprites/<name>.svg rasterised with librsvg, or a
// built-in shape drawn with cairo. Each name is rasterised once per size bucket (steps of
// about 19%), so scaling animations reuse a handful of textures. A missing or broken picture
// logs one warning and yields a magenta placeholder.
class SvgRasterizer {
public:
    explicit SvgRasterizer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SvgRasterizer();
    SvgRasterizer(const SvgRasterizer&) = delete;
    SvgRasterizer& operator=(const SvgRasterizer&) = delete;

    // A texture for the sprite drawn at about width x height pixels; never null unless the
    // renderer cannot create textures at all.
    SDL_Texture* Get(const std::string& name, float width, float height);
    // The pixel size a requested size is rasterised at (at least the request, up to 2048).
    static int Bucket(float pixels);
    size_t textureCount() const;
    void Clear();

private:
    struct Sized {
        int width, height;
        SDL_Texture* texture;
    };
    struct Source {
        bool broken = false;
        RsvgHandle* handle = nullptr;  // null for built-in shapes
        std::vector<Sized> sizes;
    };
    Source& Load(const std::string& name);
    SDL_Texture* Rasterise(const std::string& name, const Source& source, int width, int height);
    SDL_Texture* Placeholder();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Source> sources_;
    SDL_Texture* placeholder_ = nullptr;
};

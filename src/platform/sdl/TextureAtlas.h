#pragma once
#include <SDL.h>

#include <vector>

#include "platform/ShelfPacker.h"

// Small pictures share a few big textures, so the draws of a frame that use them (a board of
// bubbles in several colours) go to the screen as one batch instead of one draw each: on WebGL
// every draw's state calls cost more than its pixels.
class TextureAtlas {
  public:
    struct Shape {
        int pageW, pageH;
        int maxW, maxH;  // bigger pictures keep a texture of their own
        int maxPages;
    };
    // Pictures (bubbles, dots, the cat's parts) and lines of text.
    static constexpr Shape kPictures{1024, 1024, 256, 256, 6};
    static constexpr Shape kTextLines{1024, 512, 1000, 96, 6};

    TextureAtlas(SDL_Renderer* renderer, Shape shape) : renderer_(renderer), shape_(shape) {}
    ~TextureAtlas() { Clear(); }
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    struct Spot {
        SDL_Texture* texture = nullptr;  // null: no room (or too big); make a texture of its own
        SDL_Rect area{0, 0, 0, 0};
        int page = -1;
    };
    // A cleared place for a w x h picture, its border transparent.
    Spot Place(int w, int h);
    void GiveBack(const Spot& spot);
    void Clear();

  private:
    struct Page {
        SDL_Texture* texture;
        ShelfPacker packer;
    };
    static constexpr int kBorder = 2;
    SDL_Renderer* renderer_;
    Shape shape_;
    std::vector<Page> pages_;
    std::vector<Uint32> clear_;
};

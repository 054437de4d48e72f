/*
 * Hands out places for small pictures on shared page textures. Place tries the existing pages in
 * order and creates another only when none has room, up to the shape's limit. GiveBack tells a
 * page's packer that one place is free, while the textures live on until Clear.
 */
#include "platform/sdl/TextureAtlas.h"

#include <algorithm>

TextureAtlas::Spot TextureAtlas::Place(int w, int h) {
    if (w <= 0 || h <= 0 || w > shape_.maxW || h > shape_.maxH) return {};
    std::optional<ShelfPacker::Box> box;
    int page = 0;
    for (; page < int(pages_.size()) && !box; ++page) box = pages_[size_t(page)].packer.Place(w, h);
    if (box) {
        // The loop's ++page still runs after a hit: a box found on page 0 leaves page at 1.
        --page;
    } else {
        if (int(pages_.size()) >= shape_.maxPages) return {};
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, shape_.pageW, shape_.pageH);
        if (!texture) return {};
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        pages_.push_back({texture, ShelfPacker(shape_.pageW, shape_.pageH, kBorder)});
        page = int(pages_.size()) - 1;
        box = pages_.back().packer.Place(w, h);
        if (!box) return {};
    }
    Spot spot{pages_[size_t(page)].texture, {box->x, box->y, box->w, box->h}, page};
    // A page used before holds old pixels: the border a scaled draw's filtering reaches is cleared
    // (the picture's own pixels are uploaded over the rest).
    const int outerW = w + 2 * kBorder;
    clear_.assign(size_t(outerW) * kBorder, 0);
    const SDL_Rect strips[4] = {{box->x - kBorder, box->y - kBorder, outerW, kBorder},
                                {box->x - kBorder, box->y + h, outerW, kBorder},
                                {box->x - kBorder, box->y, kBorder, h},
                                {box->x + w, box->y, kBorder, h}};
    // The side strips read h * kBorder pixels, which can exceed the top strip's: for a 10 x 100
    // picture, 200 against 28.
    if (clear_.size() < size_t(h) * kBorder) clear_.assign(size_t(h) * kBorder, 0);
    for (const SDL_Rect& strip : strips) SDL_UpdateTexture(spot.texture, &strip, clear_.data(), strip.w * 4);
    return spot;
}

void TextureAtlas::GiveBack(const Spot& spot) {
    // An empty Spot (page -1), or one whose index now names another texture, changes nothing.
    if (spot.page < 0 || spot.page >= int(pages_.size()) || pages_[size_t(spot.page)].texture != spot.texture)
        return;
    pages_[size_t(spot.page)].packer.GiveBack();
}

void TextureAtlas::Clear() {
    // Spots handed out earlier keep raw pointers to these textures and must not be drawn
    // afterwards.
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    pages_.clear();
}

#include "platform/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstring>

TextureAtlas::Spot TextureAtlas::Place(int w, int h) {
    if (w <= 0 || h <= 0 || w > shape_.maxW || h > shape_.maxH) return {};
    std::optional<ShelfPacker::Box> box;
    int page = 0;
    for (; page < int(pages_.size()) && !box; ++page) box = pages_[size_t(page)].packer.Place(w, h);
    if (box) {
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
    return {pages_[size_t(page)].texture, {box->x, box->y, box->w, box->h}, page};
}

void TextureAtlas::Fill(const Spot& spot, const void* pixels, int pitch) {
    if (!spot.texture) return;
    const int w = spot.area.w, h = spot.area.h, outerW = w + 2 * kBorder, outerH = h + 2 * kBorder;
    clear_.assign(size_t(outerW) * size_t(outerH), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&clear_[size_t(y + kBorder) * size_t(outerW) + kBorder],
                    static_cast<const Uint8*>(pixels) + size_t(y) * size_t(pitch), size_t(w) * 4);
    const SDL_Rect outer{spot.area.x - kBorder, spot.area.y - kBorder, outerW, outerH};
    SDL_UpdateTexture(spot.texture, &outer, clear_.data(), outerW * 4);
}

void TextureAtlas::GiveBack(const Spot& spot) {
    if (spot.page < 0 || spot.page >= int(pages_.size()) || pages_[size_t(spot.page)].texture != spot.texture)
        return;
    pages_[size_t(spot.page)].packer.GiveBack();
}

void TextureAtlas::Clear() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    pages_.clear();
}

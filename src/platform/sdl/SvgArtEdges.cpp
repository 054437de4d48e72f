/*
 * Fills in the colour hidden under transparent pixels next to visible ones, leaving every alpha as
 * it was.
 */
#include <cstddef>

#include "platform/sdl/SvgArt.h"

void SvgArt::TakeNeighbourColours(std::vector<uint32_t>& pixels, int w, int h) {
    std::vector<uint32_t> source = pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            if (source[i] >> 24) continue;
            const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                uint32_t n = source[size_t(ny) * size_t(w) + size_t(nx)];
                // Any alpha above zero counts. A neighbour of 0x80336699 gives 0x00336699; with no
                // such neighbour the pixel stays unchanged.
                if (n >> 24) {
                    pixels[i] = n & 0x00ffffffu;
                    break;
                }
            }
        }
}

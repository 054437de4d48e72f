#pragma once
#include <optional>
#include <vector>

// Places rectangles on a page in shelves (rows as tall as their tallest box), each with a clear
// border around it so a scaled draw's filtering never reaches its neighbours. Boxes are not freed
// one by one: a page whose boxes have all been given back is empty again.
class ShelfPacker {
  public:
    struct Box {
        int x, y, w, h;  // inside the border
    };
    ShelfPacker(int width, int height, int border) : width_(width), height_(height), border_(border) {}
    // A free box of that size, or none when the page has no room left for it.
    std::optional<Box> Place(int w, int h);
    // One of the boxes placed is no longer used.
    void GiveBack();
    int live() const { return live_; }

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, border_;
    int live_ = 0;
    std::vector<Shelf> shelves_;
};

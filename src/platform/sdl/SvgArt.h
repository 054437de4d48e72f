#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The drawing behind a sprite name: an SVG file or a built-in shape, drawn at any size into
// straight-alpha ARGB pixels whose transparent texels carry an opaque neighbour's colour (so
// linear filtering does not darken edges). The desktop draws with librsvg and cairo; the
// browser build, where those do not exist, has its own drawing behind the same interface.
class SvgArt {
  public:
    // The picture in the SVG file at path; null with the reason when it cannot be read.
    static std::unique_ptr<SvgArt> OpenFile(const std::string& path, std::string& error);
    // One of the built-in shapes ("builtin/circle", "builtin/square", "builtin/ring",
    // "builtin/dot"); null for any other name.
    static std::unique_ptr<SvgArt> Builtin(const std::string& name);
    virtual ~SvgArt() = default;
    // Draws the picture stretched to width x height; false with the reason on failure.
    virtual bool Draw(int width, int height, std::vector<uint32_t>& pixels, std::string& error) const = 0;
    // Whether the picture comes from a file (a file that draws nothing is broken; a shape never is).
    virtual bool FromFile() const = 0;
    // Whether Draw may run on another thread while this one draws the same picture too.
    virtual bool DrawsOnAnyThread() const = 0;

    // Gives each fully transparent pixel the colour of an opaque neighbour (left, right, above,
    // below, in that order), keeping it transparent.
    static void TakeNeighbourColours(std::vector<uint32_t>& pixels, int width, int height);
};

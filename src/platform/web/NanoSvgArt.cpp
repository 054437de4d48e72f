// Sprite drawing for the browser build, where librsvg and cairo do not exist: SDL_image's
// NanoSVG parser and rasteriser (from the Debian source package the web build compiles),
// drawing the same SVG files and the same built-in shapes.
#include <SDL.h>  // SDL_image's copy of NanoSVG marks its callbacks SDLCALL

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/sdl/SvgArt.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define NANOSVG_IMPLEMENTATION
#include <nanosvg/nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvg/nanosvgrast.h>
#pragma clang diagnostic pop

namespace {

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Stretches a parsed picture by sx, sy: the rasteriser itself only scales evenly, and a sprite
// fills the box it is drawn in (a backdrop stretched to the screen gets no transparent bands).
void Stretch(NSVGimage* image, float sx, float sy) {
    auto scaleBounds = [&](float* b) {
        b[0] *= sx;
        b[1] *= sy;
        b[2] *= sx;
        b[3] *= sy;
    };
    // A gradient's transform maps picture points to gradient space: it now first undoes the stretch.
    auto scalePaint = [&](NSVGpaint& paint) {
        if (paint.type != NSVG_PAINT_LINEAR_GRADIENT && paint.type != NSVG_PAINT_RADIAL_GRADIENT) return;
        float* t = paint.gradient->xform;
        t[0] /= sx;
        t[1] /= sx;
        t[2] /= sy;
        t[3] /= sy;
    };
    const float lineScale = std::sqrt(sx * sy);
    for (NSVGshape* shape = image->shapes; shape; shape = shape->next) {
        for (NSVGpath* path = shape->paths; path; path = path->next) {
            for (int i = 0; i < path->npts; ++i) {
                path->pts[2 * i] *= sx;
                path->pts[2 * i + 1] *= sy;
            }
            scaleBounds(path->bounds);
        }
        scaleBounds(shape->bounds);
        shape->strokeWidth *= lineScale;
        shape->strokeDashOffset *= lineScale;
        for (int i = 0; i < shape->strokeDashCount; ++i) shape->strokeDashArray[i] *= lineScale;
        scalePaint(shape->fill);
        scalePaint(shape->stroke);
    }
    image->width *= sx;
    image->height *= sy;
}

// NanoSVG reads a gradient's plain numbers as user units even where they are fractions of the
// shape's box (gradientUnits="objectBoundingBox", the default), which flattens every such
// gradient to one colour; as percentages it places them right. So the fractions become those.
std::string BoxGradientsAsPercent(std::string svg) {
    static const char* const kNames[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
    size_t at = 0;
    while ((at = svg.find("Gradient", at)) != std::string::npos) {
        size_t open = svg.rfind('<', at);
        size_t close = svg.find('>', at);
        if (open == std::string::npos || close == std::string::npos) break;
        std::string_view kind(svg.data() + open + 1, at - open - 1);
        at += 8;
        if (kind != "linear" && kind != "radial") continue;
        std::string tag = svg.substr(open, close - open);
        if (tag.find("userSpaceOnUse") != std::string::npos) continue;
        for (const char* name : kNames) {
            for (char quote : {'"', '\''}) {
                std::string key = std::string(" ") + name + "=" + quote;
                size_t k = tag.find(key);
                if (k == std::string::npos) continue;
                size_t start = k + key.size(), end = tag.find(quote, start);
                if (end == std::string::npos) continue;
                std::string value = tag.substr(start, end - start);
                char* stop = nullptr;
                double number = std::strtod(value.c_str(), &stop);
                if (value.empty() || stop != value.c_str() + value.size()) continue;  // has units already
                tag.replace(start, end - start, Number(number * 100) + "%");
            }
        }
        svg.replace(open, close - open, tag);
        at = open + tag.size();
    }
    return svg;
}

// Draws SVG text stretched to w x h into straight-alpha ARGB pixels.
bool DrawSvgText(const std::string& text, int w, int h, std::vector<uint32_t>& pixels, std::string& error) {
    std::string copy = text;  // the parser writes into its input
    NSVGimage* image = nsvgParse(copy.data(), "px", 96.0f);
    if (!image || image->width <= 0 || image->height <= 0) {
        if (image) nsvgDelete(image);
        error = "not an SVG picture with a size";
        return false;
    }
    Stretch(image, float(w) / image->width, float(h) / image->height);
    NSVGrasterizer* rasterizer = nsvgCreateRasterizer();
    if (!rasterizer) {
        nsvgDelete(image);
        error = "out of memory";
        return false;
    }
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    nsvgRasterize(rasterizer, image, 0, 0, 1, rgba.data(), w, h, w * 4);
    nsvgDeleteRasterizer(rasterizer);
    nsvgDelete(image);
    pixels.assign(size_t(w) * size_t(h), 0);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        if (p[3] == 0) continue;
        pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    SvgArt::TakeNeighbourColours(pixels, w, h);
    return true;
}

// An ellipse as a closed path of two arcs, for even-odd rings.
std::string EllipsePath(double cx, double cy, double rx, double ry) {
    return "M" + Number(cx - rx) + "," + Number(cy) + " A" + Number(rx) + "," + Number(ry) + " 0 1 0 " +
           Number(cx + rx) + "," + Number(cy) + " A" + Number(rx) + "," + Number(ry) + " 0 1 0 " +
           Number(cx - rx) + "," + Number(cy) + " Z ";
}

class NanoSvgArt : public SvgArt {
  public:
    NanoSvgArt(std::string text, std::string builtin)
        : text_(std::move(text)), builtin_(std::move(builtin)) {}
    bool FromFile() const override { return builtin_.empty(); }
    // Every draw parses its own copy of the text and has its own rasteriser.
    bool DrawsOnAnyThread() const override { return true; }

    bool Draw(int w, int h, std::vector<uint32_t>& pixels, std::string& error) const override {
        if (builtin_.empty()) return DrawSvgText(text_, w, h, pixels, error);
        if (builtin_ == "builtin/square") {
            pixels.assign(size_t(w) * size_t(h), 0xffffffffu);
            return true;
        }
        return DrawSvgText(BuiltinText(w, h), w, h, pixels, error);
    }

  private:
    // The shapes as the desktop draws them: unit circles scaled to the box, inset half a pixel
    // so the soft edge fits.
    std::string BuiltinText(int w, int h) const {
        const double cx = w / 2.0, cy = h / 2.0;
        const double rx = std::max(0.5, w / 2.0 - 0.5), ry = std::max(0.5, h / 2.0 - 0.5);
        std::string body;
        if (builtin_ == "builtin/circle") {
            body = "<ellipse cx='" + Number(cx) + "' cy='" + Number(cy) + "' rx='" + Number(rx) + "' ry='" +
                   Number(ry) + "' fill='#ffffff'/>";
        } else if (builtin_ == "builtin/ring") {
            body = "<path fill-rule='evenodd' fill='#ffffff' d='" + EllipsePath(cx, cy, rx, ry) +
                   EllipsePath(cx, cy, rx * 0.76, ry * 0.76) + "'/>";
        } else {
            // builtin/dot: a small light, solid core fading out towards the rim.
            const double gx = std::max(0.5, w / 2.0), gy = std::max(0.5, h / 2.0);
            body =
                "<defs><radialGradient id='g' gradientUnits='userSpaceOnUse' cx='0' cy='0' r='1' "
                "gradientTransform='translate(" +
                Number(cx) + "," + Number(cy) + ") scale(" + Number(gx) + "," + Number(gy) +
                ")'><stop offset='0' stop-color='#ffffff' stop-opacity='1'/><stop offset='0.6' "
                "stop-color='#ffffff' stop-opacity='1'/><stop offset='1' stop-color='#ffffff' "
                "stop-opacity='0'/></radialGradient></defs><ellipse cx='" +
                Number(cx) + "' cy='" + Number(cy) + "' rx='" + Number(gx) + "' ry='" + Number(gy) +
                "' fill='url(#g)'/>";
        }
        return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
               std::to_string(h) + "'>" + body + "</svg>";
    }

    std::string text_;
    std::string builtin_;
};

}  // namespace

std::unique_ptr<SvgArt> SvgArt::OpenFile(const std::string& path, std::string& error) {
    auto text = Files::ReadAllText(path);
    if (!text) {
        error = "cannot read the file";
        return nullptr;
    }
    if (text->find("<svg") == std::string::npos) {
        error = "not an SVG file";
        return nullptr;
    }
    return std::make_unique<NanoSvgArt>(BoxGradientsAsPercent(std::move(*text)), std::string());
}

std::unique_ptr<SvgArt> SvgArt::Builtin(const std::string& name) {
    static const char* const kShapes[] = {"builtin/circle", "builtin/square", "builtin/ring", "builtin/dot"};
    if (std::find(std::begin(kShapes), std::end(kShapes), name) == std::end(kShapes)) return nullptr;
    return std::make_unique<NanoSvgArt>(std::string(), name);
}

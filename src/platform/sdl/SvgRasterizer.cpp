#include "platform/sdl/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {

constexpr double kPi = 3.14159265358979;

bool IsBuiltin(const std::string& name) { return name.rfind("builtin/", 0) == 0; }

bool DrawBuiltin(cairo_t* cr, const std::string& name, int w, int h) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (name == "builtin/square") {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        return true;
    }
    // Shapes are unit circles scaled to the box, inset half a pixel so the soft edge fits.
    auto unitCircle = [&](double radius) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, std::max(0.5, w / 2.0 - 0.5), std::max(0.5, h / 2.0 - 0.5));
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
        cairo_restore(cr);
    };
    if (name == "builtin/circle") {
        unitCircle(1);
        cairo_fill(cr);
        return true;
    }
    if (name == "builtin/ring") {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        unitCircle(1);
        unitCircle(0.76);
        cairo_fill(cr);
        return true;
    }
    if (name == "builtin/dot") {
        // A small light: solid core fading out towards the rim.
        cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow, 0.6, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, std::max(0.5, w / 2.0), std::max(0.5, h / 2.0));
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(glow);
        return true;
    }
    return false;
}

// Cairo keeps premultiplied alpha; SDL blends straight alpha. Transparent pixels take the
// colour of an opaque neighbour so linear filtering does not darken the edges.
void ToStraightAlpha(const unsigned char* data, int stride, int w, int h, std::vector<uint32_t>& out) {
    out.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0) continue;
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            out[size_t(y) * size_t(w) + size_t(x)] =
                (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    std::vector<uint32_t> source = out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            if (source[i] >> 24) continue;
            const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                uint32_t n = source[size_t(ny) * size_t(w) + size_t(nx)];
                if (n >> 24) {
                    out[i] = n & 0x00ffffffu;
                    break;
                }
            }
        }
}

}  // namespace

SvgRasterizer::~SvgRasterizer() { Clear(); }

void SvgRasterizer::Clear() {
    for (auto& [name, source] : sources_) {
        for (Sized& s : source.sizes) SDL_DestroyTexture(s.texture);
        if (source.handle) g_object_unref(source.handle);
    }
    sources_.clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
}

size_t SvgRasterizer::textureCount() const {
    size_t n = placeholder_ ? 1 : 0;
    for (const auto& [name, source] : sources_) n += source.sizes.size();
    return n;
}

int SvgRasterizer::Bucket(float pixels) {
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
        static const char* const kShapes[] = {"builtin/circle", "builtin/square", "builtin/ring", "builtin/dot"};
        source.broken = std::find(std::begin(kShapes), std::end(kShapes), name) == std::end(kShapes);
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
    GError* error = nullptr;
    source.handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!source.handle) {
        Debug::LogWarning("Sprite '" + name + "' could not be loaded from " + path + ": " +
                          (error && error->message ? error->message : "unknown error") + "; drawing a placeholder");
        if (error) g_error_free(error);
        source.broken = true;
    }
    return source;
}

SDL_Texture* SvgRasterizer::Rasterise(const std::string& name, const Source& source, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    bool ok = true;
    if (source.handle) {
        RsvgRectangle viewport{0, 0, double(w), double(h)};
        GError* error = nullptr;
        ok = rsvg_handle_render_document(source.handle, cr, &viewport, &error);
        if (!ok) {
            Debug::LogWarning("Sprite '" + name + "' could not be drawn: " +
                              (error && error->message ? error->message : "unknown error"));
            if (error) g_error_free(error);
        }
    } else {
        ok = DrawBuiltin(cr, name, w, h);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    SDL_Texture* texture = nullptr;
    if (ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        std::vector<uint32_t> pixels;
        ToStraightAlpha(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), w, h,
                        pixels);
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        } else {
            Debug::LogWarning("No texture for sprite '" + name + "': " + SDL_GetError());
        }
    }
    cairo_surface_destroy(surface);
    return texture;
}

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

SDL_Texture* SvgRasterizer::Get(const std::string& name, float width, float height) {
    if (name.empty()) return nullptr;
    Source& source = Load(name);
    if (source.broken) return Placeholder();
    int w = Bucket(width), h = Bucket(height);
    for (const Sized& s : source.sizes)
        if (s.width == w && s.height == h) return s.texture;
    SDL_Texture* texture = Rasterise(name, source, w, h);
    if (!texture) {
        source.broken = true;  // warned in Rasterise or by SDL; do not retry every frame
        return Placeholder();
    }
    source.sizes.push_back({w, h, texture});
    return texture;
}

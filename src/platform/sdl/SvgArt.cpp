/*
 * Turns a file path or shape name into a picture that can be drawn at any size. OpenFile and
 * Builtin both build a CairoArt, holding either a librsvg handle or a shape name, and Draw chooses
 * its path by whether the handle is null. Either way the drawing goes onto a temporary cairo
 * surface, which is then copied into the caller's pixels as straight alpha with its edge colours
 * filled in. The caller's pixels are written only when drawing succeeded.
 */
#include "platform/sdl/SvgArt.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

bool DrawBuiltin(cairo_t* cr, const std::string& name, int w, int h) {
    // White, so that multiplying by a tint gives the tint's own colour.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (name == "builtin/square") {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        return true;
    }
    // Shapes are unit circles scaled to the box, inset half a pixel so the soft edge fits.
    auto unitCircle = [&](double radius) {
        cairo_save(cr);
        // A width of 16 gives a scale of 7.5 about 8, so the circle runs from 0.5 to 15.5. The
        // floor of 0.5 matters at width 1, where the scale would be 0 and cairo would refuse the
        // matrix.
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, std::max(0.5, w / 2.0 - 0.5), std::max(0.5, h / 2.0 - 0.5));
        // Without a new sub-path, cairo_arc would join the ring's inner circle to the outer one
        // with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
        // Restoring undoes the scaling but keeps the path, so the caller can still fill it.
        cairo_restore(cr);
    };
    if (name == "builtin/circle") {
        unitCircle(1);
        cairo_fill(cr);
        return true;
    }
    if (name == "builtin/ring") {
        // Both circles run the same way round, so the default winding rule would fill the hole
        // too.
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
        // The gradient is set after the scaling because its radius of 1 is measured in the scaled
        // units. In a 20 pixel box the core is solid to 6 pixels from the centre and fades to
        // nothing at 10.
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(glow);
        return true;
    }
    return false;
}

// Cairo keeps premultiplied alpha; SDL blends straight alpha.
void ToStraightAlpha(const unsigned char* data, int stride, int w, int h, std::vector<uint32_t>& out) {
    out.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0) continue;
            // Divides by alpha, rounding to nearest: a stored 64 at alpha 128 becomes (16320 + 64)
            // / 128 = 128. Alpha 0 was skipped above, so nothing divides by zero.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            out[size_t(y) * size_t(w) + size_t(x)] =
                (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    // Runs last, since it copies colours that must already be straight.
    SvgArt::TakeNeighbourColours(out, w, h);
}

// A picture drawn with cairo: an SVG document through librsvg, or a built-in shape.
class CairoArt : public SvgArt {
  public:
    // Takes over the caller's reference to the handle and drops it in the destructor, which is why
    // copying is forbidden.
    CairoArt(RsvgHandle* handle, std::string builtin) : handle_(handle), builtin_(std::move(builtin)) {}
    ~CairoArt() override {
        if (handle_) g_object_unref(handle_);
    }
    CairoArt(const CairoArt&) = delete;
    CairoArt& operator=(const CairoArt&) = delete;

    bool FromFile() const override { return handle_ != nullptr; }
    // A librsvg handle is not drawn from two threads at once; the shapes draw on their own surface.
    bool DrawsOnAnyThread() const override { return handle_ == nullptr; }

    bool Draw(int w, int h, std::vector<uint32_t>& pixels, std::string& error) const override {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        bool ok = true;
        if (handle_) {
            // A sprite fills the size it is drawn at, stretching if the aspect differs (a backdrop
            // stretched to the screen must not get transparent bands).
            RsvgRectangle viewport{0, 0, double(w), double(h)};
            double iw = 0, ih = 0;
            // A 100 x 50 document drawn at 200 x 200 is scaled by 2 and 4, with the viewport kept
            // at 100 x 50. One without a usable pixel size gets the w x h viewport unscaled.
            if (rsvg_handle_get_intrinsic_size_in_pixels(handle_, &iw, &ih) && iw > 0 && ih > 0) {
                cairo_scale(cr, double(w) / iw, double(h) / ih);
                viewport = {0, 0, iw, ih};
            }
            GError* gerror = nullptr;
            ok = rsvg_handle_render_document(handle_, cr, &viewport, &gerror);
            if (!ok) {
                error = gerror && gerror->message ? gerror->message : "unknown error";
                if (gerror) g_error_free(gerror);
            }
        } else {
            ok = DrawBuiltin(cr, builtin_, w, h);
            if (!ok) error = "no such built-in shape";
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        // A surface that could not be created also reports its error here, before its data is
        // read.
        if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            ok = false;
            error = cairo_status_to_string(cairo_surface_status(surface));
        }
        if (ok)
            ToStraightAlpha(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), w,
                            h, pixels);
        cairo_surface_destroy(surface);
        return ok;
    }

  private:
    RsvgHandle* handle_;
    std::string builtin_;
};

}  // namespace

std::unique_ptr<SvgArt> SvgArt::OpenFile(const std::string& path, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = gerror && gerror->message ? gerror->message : "unknown error";
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    return std::make_unique<CairoArt>(handle, std::string());
}

std::unique_ptr<SvgArt> SvgArt::Builtin(const std::string& name) {
    static const char* const kShapes[] = {"builtin/circle", "builtin/square", "builtin/ring", "builtin/dot"};
    // Names are checked here so that an unknown one fails at once instead of at the first Draw. A
    // new shape needs both an entry in this list and a branch in DrawBuiltin.
    if (std::find(std::begin(kShapes), std::end(kShapes), name) == std::end(kShapes)) return nullptr;
    return std::make_unique<CairoArt>(nullptr, name);
}

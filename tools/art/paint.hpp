#pragma once
// The drawing helpers every cell of our art is made with: the colour type,
// the warm dark ink of every outline and the gold of the frames, rounded
// shapes, ink-outlined fills and the one highlight. Shared by the drawing
// files so each style rule lives once.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kestrova::art::paint {

inline constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};
constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
inline Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

inline constexpr Rgb kInk = hex(0x24160f);  // the outline of everything
inline constexpr Rgb kGold = hex(0xf2c14e);

inline void set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

inline void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Fills the current path and outlines it in ink.
inline void fill_ink(cairo_t* cr, Rgb c, double line = 3, double a = 1) {
    set(cr, c, a);
    cairo_fill_preserve(cr);
    set(cr, kInk, a);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

inline void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

inline void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

inline void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w, double a = 1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, c, a);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The one highlight: a light streak along the top-left of a shape.
inline void shine(cairo_t* cr, double x, double y, double w, double h, double a = 0.35) {
    rrect(cr, x, y, w, h, std::min(w, h) / 2);
    set(cr, {1, 1, 1}, a);
    cairo_fill(cr);
}

// A repeatable scatter in 0..1, so a cell looks the same on every run.
inline double scatter(uint32_t seed, uint32_t i) {
    uint32_t v = seed * 7919u + i;
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return (v & 0xffff) / 65535.0;
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Paints a w x h picture texel by texel from `at(x, y)` (straight colour),
// averaging n x n samples a texel so the edges come out smooth. For shapes
// whose edges follow a field rather than a path: flames, wet sheen.
template <class F>
void texels(cairo_t* cr, int w, int h, int n, F&& at) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const Rgba c = at(x + (i + 0.5) / n, y + (j + 0.5) / n);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            const double k = 1.0 / (n * n);
            auto byte = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            row[x] = byte(a * k) << 24 | byte(r * k) << 16 | byte(g * k) << 8 | byte(b * k);
        }
    }
    cairo_surface_mark_dirty(img);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(img);
}

}  // namespace kestrova::art::paint

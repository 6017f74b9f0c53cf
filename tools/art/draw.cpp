#include "draw.hpp"

#include <cmath>
#include <string>

namespace kestrova::art {
namespace {

void placeholder(cairo_t* cr, const Cell& c) {
    const double w = c.w, h = c.h;
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    cairo_set_source_rgba(cr, 0.55, 0.53, 0.5, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.18, 0.17, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, std::min(14.0, w / 4));
    cairo_move_to(cr, 5, std::min(h - 5, 18.0));
    cairo_show_text(cr, std::to_string(c.id).c_str());
}

}  // namespace

void draw_cell(cairo_t* cr, const Cell& cell) { placeholder(cr, cell); }

void draw_cave(cairo_t* cr, int w, int h) {
    cairo_set_source_rgb(cr, 0.18, 0.14, 0.12);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

void draw_lobby(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.15, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.06, 0.07);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}



}  // namespace kestrova::art

// The floor warnings two bosses show through the campaign's warning tiles:
// the catfish's flood creeping over a cell, the mother's shots homing on
// cells and the glow of her arena's floor about to shift, stronger by stage.
// One arena cell each, drawn from its bottom centre.
#include <cmath>

#include "draw_bosses.hpp"

namespace kestrova::art::boss {
namespace {

using namespace paint;

void tile_path(cairo_t* cr, double inset = 0.5) { rrect(cr, -8 + inset, -16 + inset, 16 - 2 * inset, 16 - 2 * inset, 3); }

// Shallow water rising over the cell: four frames of its ripples.
void flood(cairo_t* cr, int k) {
    tile_path(cr);
    set(cr, hex(0x3a78b0), 0.5);
    cairo_fill_preserve(cr);
    set(cr, hex(0x9ad8ff), 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_save(cr);
    tile_path(cr);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        const double y = -13 + i * 5 + std::sin((k + i) * kPi / 2) * 0.8;
        cairo_move_to(cr, -9, y);
        for (int j = 0; j <= 6; ++j) {
            const double x = -9 + j * 3;
            cairo_line_to(cr, x, y + std::sin(j * 1.4 + k * kPi / 2 + i) * 0.9);
        }
        set(cr, hex(0xd8f2ff), 0.55);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    circle(cr, -3 + k, -8 - (k % 2) * 3, 0.9 + (k % 2) * 0.4);
    set(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A shot homing on the cell: a violet sight closing in, three frames.
void shot(cairo_t* cr, int k) {
    tile_path(cr);
    set(cr, hex(0x9a3ad8), 0.18 + 0.08 * k);
    cairo_fill(cr);
    const double r = 6.5 - k * 1.2;
    circle(cr, 0, -8, r);
    set(cr, kInk, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    set(cr, hex(0xe890ff));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + kPi / 4;
        line(cr, std::cos(a) * (r + 0.5), -8 + std::sin(a) * (r + 0.5), std::cos(a) * (r + 2.5),
             -8 + std::sin(a) * (r + 2.5), hex(0xe890ff), 1.1);
    }
    circle(cr, 0, -8, 1.1);
    set(cr, hex(0xffd0ff));
    cairo_fill(cr);
}

// The floor about to shift: kelmit light rising through cracks, stage
// 1 .. 8 of the countdown, two shimmer frames each.
void shift(cairo_t* cr, int stage, int k) {
    const double t = (stage - 1) / 7.0;
    tile_path(cr);
    set(cr, mix(hex(0x6a3ab0), hex(0xd040ff), t), 0.15 + 0.3 * t);
    cairo_fill(cr);
    cairo_save(cr);
    tile_path(cr, 0.8);
    cairo_clip(cr);
    const int cracks = 1 + stage / 3;
    for (int i = 0; i < cracks; ++i) {
        double x = -6 + scatter(700, uint32_t(i)) * 12, y = -15;
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 4; ++j) {
            x += (scatter(701, uint32_t(i * 4 + j)) - 0.5) * 6;
            y += 4;
            cairo_line_to(cr, x, y);
        }
        set(cr, hex(0xf0b0ff), 0.5 + 0.5 * t);
        cairo_set_line_width(cr, 0.7 + 0.6 * t);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        const double x = -5 + i * 5 + (k ? 1.2 : 0), y = -3 - std::fmod(i * 4.0 + k * 2 + stage, 12.0);
        circle(cr, x, y, 0.6 + 0.4 * t);
        set(cr, hex(0xffe0ff), 0.4 + 0.5 * t);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    tile_path(cr);
    set(cr, hex(0xe890ff), 0.4 + 0.5 * t);
    cairo_set_line_width(cr, 0.6 + 0.5 * t);
    cairo_stroke(cr);
}

}  // namespace

void warning_tile_cell(cairo_t* cr, uint32_t id) {
    if (id >= 4447 && id <= 4450) flood(cr, int(id - 4447));
    else if (id >= 4537 && id <= 4539) shot(cr, int(id - 4537));
    else if (id >= 4543 && id <= 4558) shift(cr, 1 + int(id - 4543) / 2, int(id - 4543) % 2);
}

}  // namespace kestrova::art::boss

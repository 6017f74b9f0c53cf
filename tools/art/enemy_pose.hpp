#pragma once
// What every creature drawing shares: the facing and frame of a cell, the
// ground line of the 64-unit square and the creatures' glowing eyes.

#include <cairo.h>

#include "paint.hpp"

namespace kestrova::art::enemy {

inline constexpr double kGround = 61;  // the feet's line in the square
inline constexpr double kLine = 3;     // the body's ink outline

enum class Facing { Down, Up, Right };

struct Look {
    Facing facing = Facing::Down;
    int frame = 0;  // 0 .. frames - 1
    int frames = 8;
};

inline double phase(const Look& l) { return 2 * paint::kPi * l.frame / l.frames; }

// A facing block lays out Down, Up and Right, `stride` frames each.
inline Look block_look(int index, int stride) {
    const int f = index / stride;
    return {f == 0 ? Facing::Down : f == 1 ? Facing::Up : Facing::Right, index % stride, stride};
}

// A lit disc with an ink rim, the mark of a hostile creature.
inline void glow_eye(cairo_t* cr, double x, double y, double r, paint::Rgb c) {
    paint::circle(cr, x, y, r);
    paint::fill_ink(cr, c, 1.6);
    paint::circle(cr, x - r * 0.3, y - r * 0.35, r * 0.35);
    paint::set(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// The kinds drawn in draw_enemies_deep.cpp: `param` from 5 on (plus 64 x
// the first cell of a part placed on a page of its own), `k` the cell's
// place in its run, in the 64-unit square.
void draw_deep_enemy(cairo_t* cr, int param, int k);
// The fake crate, the echo, the hound and the nest (draw_enemies_last.cpp):
// `param` 25 to 28.
void draw_last_enemy(cairo_t* cr, int param, int k);

}  // namespace kestrova::art::enemy

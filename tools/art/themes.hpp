#pragma once
// The arena themes' colours, shared by the files that draw themed cells.

#include <cstdint>

#include <cairo.h>

#include "paint.hpp"

namespace kestrova::art {

struct Theme {
    paint::Rgb floor, wall, crate, accent;
};

// 255: the arena without a theme; 0..8 the nine themes by their number.
Theme theme(uint16_t t);

// A theme's cells (draw_themes.cpp); `seed` picks the variant.
void themed_floor(cairo_t* cr, uint16_t t, uint32_t seed, double s);
// which: 0 an inner wall, 1 its variant, 2 a border wall.
void themed_wall(cairo_t* cr, uint16_t t, int which, uint32_t seed, double s);
void themed_crate(cairo_t* cr, uint16_t t, bool barrel, double s);

}  // namespace kestrova::art

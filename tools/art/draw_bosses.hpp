#pragma once
// The bosses' drawings, one file a boss plus the portraits. Each draws a
// cell in world units (4 texels a unit) with the origin at the cell's
// bottom centre, where its sprite is placed; up is negative y.

#include <cairo.h>

#include <cstdint>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art::boss {

inline constexpr double kTexels = 4;  // texels a world unit on the boss pages
inline constexpr double kLine = 0.8;  // the ink outline, in units

void drill_cell(cairo_t* cr, uint32_t id);   // 2704 .. 2721
void fuse_cell(cairo_t* cr, uint32_t id);    // 4047 .. 4095
void golem_cell(cairo_t* cr, uint32_t id);   // 4098 .. 4153
void jaws_cell(cairo_t* cr, uint32_t id);    // 4156 .. 4180
void termite_cell(cairo_t* cr, uint32_t id); // 4187 .. 4238
void train_cell(cairo_t* cr, uint32_t id);   // 4241 .. 4296
void well_cell(cairo_t* cr, uint32_t id);    // 4299 .. 4339
void salamander_cell(cairo_t* cr, uint32_t id); // 4342 .. 4403
void catfish_cell(cairo_t* cr, uint32_t id); // 4406 .. 4446
void heart_cell(cairo_t* cr, uint32_t id);   // 4453 .. 4471, its ring tiles 4559 .. 4562
void mother_cell(cairo_t* cr, uint32_t id);  // 4481 .. 4536

// The flood 4447 .. 4450, the final boss's shots 4537 .. 4539 and floor shift
// 4543 .. 4558, one arena cell (16 units) each.
void warning_tile_cell(cairo_t* cr, uint32_t id);

bool is_portrait(uint32_t id);
// In texels, the origin at the cell's top-left corner.
void portrait_cell(cairo_t* cr, uint32_t id, int w, int h);

// Shared pieces.
void bolt(cairo_t* cr, double x, double y, double r = 0.9);
void puff(cairo_t* cr, double x, double y, double r, double a, paint::Rgb c);

}  // namespace kestrova::art::boss

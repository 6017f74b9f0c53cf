#pragma once
// Drawing one cell with Cairo. The context's origin is the cell's top-left
// corner and everything outside the cell is clipped away.

#include <cairo.h>

#include "catalogue.hpp"

namespace kestrova::art {

void draw_cell(cairo_t* cr, const Cell& cell);
// The menu widgets' own pictures (draw_widgets.cpp); `cell.param` says which.
void draw_widget_cell(cairo_t* cr, const Cell& cell);
// The trick arenas' moving scenery and the tombstones (draw_scenery.cpp).
void draw_scenery_cell(cairo_t* cr, const Cell& cell);
// The picture of an icon set's entry that has none of its own (draw_widgets.cpp).
void draw_default_icon(cairo_t* cr, int w, int h);

// The emotes' balloons (two frames each) and their round icons (draw_emotes.cpp).
void draw_emote_cell(cairo_t* cr, const Cell& cell);

// The tiling rock behind the arena and the two lobby backdrops.
void draw_cave(cairo_t* cr, int w, int h);
void draw_lobby(cairo_t* cr, int w, int h);

}  // namespace kestrova::art

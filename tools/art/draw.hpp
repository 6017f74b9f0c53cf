#pragma once
// Drawing one cell with Cairo. The context's origin is the cell's top-left
// corner and everything outside the cell is clipped away.

#include <cairo.h>

#include "catalogue.hpp"
#include "paint.hpp"

namespace kestrova::art {

void draw_cell(cairo_t* cr, const Cell& cell);
// The menu widgets' own pictures (draw_widgets.cpp); `cell.param` says which.
void draw_widget_cell(cairo_t* cr, const Cell& cell);
// The trick arenas' moving scenery and the tombstones (draw_scenery.cpp).
void draw_scenery_cell(cairo_t* cr, const Cell& cell);
// The picture of an icon set's entry that has none of its own (draw_widgets.cpp).
void draw_default_icon(cairo_t* cr, int w, int h);

// The campaign HUD's health blocks, sample and objective marks
// (draw_campaign_hud.cpp); `cell.param + cell.k` says which.
void draw_campaign_hud_cell(cairo_t* cr, const Cell& cell);

// The campaign's cave creatures and the dizzy stars (draw_enemies.cpp);
// `cell.param` says which creature, `cell.k` the frame.
void draw_enemy_cell(cairo_t* cr, const Cell& cell);

// The bosses' bodies, parts, effects and portraits, named by their ids
// (draw_boss_*.cpp).
void draw_boss_cell(cairo_t* cr, const Cell& cell);
// The mine map's rock, floors and wall lamps by region (`cell.param`, 255
// none) and the tunnel's track by shape (draw_mine_map.cpp).
void draw_mine_map_cell(cairo_t* cr, const Cell& cell);

// What a campaign level shows around its creatures (draw_campaign_scene.cpp):
// `cell.param` says which group, `cell.k` the frame.
void draw_campaign_scene_cell(cairo_t* cr, const Cell& cell);
// What the floor of a campaign level warns of (draw_campaign_marks.cpp):
// `cell.param` says which group, `cell.k` the stage or frame.
void draw_campaign_mark_cell(cairo_t* cr, const Cell& cell);
// The arena's miner figure in frame 0..67 of its 64 x 96 frame, in a plain
// coat, trousers and helmet of the caller's colours.
void draw_plain_miner(cairo_t* cr, int frame, paint::Rgb coat, paint::Rgb trousers, paint::Rgb helmet);

// The reward crates by tier (`cell.param`: gold, iron, kelmit, wood) and
// picture (`cell.k`: sealed, cracked, open) (draw_loot_crates.cpp).
void draw_loot_crate_cell(cairo_t* cr, const Cell& cell);

// A blast's flames, a crate bursting into planks, dig cracks (draw_blasts.cpp).
void draw_blast_cell(cairo_t* cr, const Cell& cell);

// The conveyor belts by direction and frame, the mine-cart track's pieces
// and stations, plain and themed (draw_tracks.cpp).
void draw_track_cell(cairo_t* cr, const Cell& cell);

// Shallow water in two frames and the vents by direction (draw_trick_cells.cpp).
void draw_trick_cell(cairo_t* cr, const Cell& cell);

// An item's badge by its kind 0..18; gold piles and the bag (draw_items.cpp).
void draw_item_icon(cairo_t* cr, int kind, double s);
void draw_gold_cell(cairo_t* cr, const Cell& cell);
void star_spark(cairo_t* cr, double x, double y, double r = 5, double waist = 0.25);

// A match mode's symbol 1..4 (deathmatch, gold rush, paint, battle royale)
// on the mode icon's badge (draw_mode_icons.cpp).
void draw_mode_symbol(cairo_t* cr, int mode, double s);

// A worn dynamite look 0..4 in fuse frame 0..2 (draw_cosmetics.cpp).
void draw_worn_dynamite(cairo_t* cr, int look, int frame, double s);

// The emotes' balloons (two frames each) and their round icons (draw_emotes.cpp).
void draw_emote_cell(cairo_t* cr, const Cell& cell);

// The tiling rock behind the arena and the two lobby backdrops.
void draw_cave(cairo_t* cr, int w, int h);
void draw_lobby(cairo_t* cr, int w, int h);

// The menu stage's pictures (draw_stage.cpp): the wordmark with its fuse,
// the hero's pedestal, and the hero's frame 0..13 (eight idle, six cheer) of
// a race in a 64 x 96 frame at `scale`, feet on the frame's y = 92.
void draw_logo(cairo_t* cr, int w, int h);
void draw_pedestal(cairo_t* cr, int w, int h);
void draw_hero(cairo_t* cr, int race, int frame, double scale);
// The told scenes' pictures 4033..4043 and the credits' 4044 (draw_story.cpp).
void draw_story_cell(cairo_t* cr, const Cell& cell);

}  // namespace kestrova::art

#pragma once
// The atlas pages' pixels arrive after the application is built, and only
// for pages a picture was asked for: the pages Home draws decode at start-up
// on other threads while the program builds (of the world's pages only the
// few pictures Home draws); every other page (the match's world and tiles,
// outfits, the campaign's enemies, bosses and told scenes) is decoded the
// first time one of its pictures is asked for (the sprites module asks), or
// asked for ahead. The menu hero's and the outfit pages keep only the pieces
// asked for (page_pieces.hpp); the hero's page is decoded whole at start-up
// and cut to what is drawn when first asked for. A system of the assets
// plugin (Last, before the frame is drawn) hands each page to the renderer.
// A headless program waits for every page asked for before it draws; one
// with a window places the pages as they decode and shows nothing until the
// first screen's pages are in, nor a match's first frames until theirs are.

#include <cstddef>

namespace kestrova::engine {
class World;
}

namespace kestrova::client::assets {

// Whether every page loaded at start-up has reached the renderer.
bool pages_ready(const engine::World& world);
// Whether every page loaded at start-up is decoded, placed or not; never waits.
bool start_pages_decoded(const engine::World& world);

// Whether the page is decoded at start-up rather than when first drawn.
bool page_loads_at_start(size_t page);

// Says that a picture of the page is about to be drawn, so the page loads
// if it has not. Cheap when it was asked for before; any thread.
void ask_for_page(size_t page);
// The same for one cell: the page loads the piece that holds it
// (page_pieces.hpp), so a page loaded in pieces keeps what is drawn.
void ask_for_cell(size_t page, size_t cell);
// The same for a picture in the world: the piece that holds the cell and
// the pieces that load with it (an outfit's every frame on the page), so a
// figure that turns or walks never shows a frame still on its way.
void ask_for_world_cell(size_t page, size_t cell);
// Says that a picture of the cell is likely to be drawn soon, by a screen
// not yet open (the shop's cards, from Home's Shop entry): a program with a
// window decodes and places its piece once its first screen is on show and
// complete, so the screen that draws it does not open on empty pictures. A
// headless program, which waits for what it draws, leaves it until asked.
void ask_ahead_for_cell(size_t page, size_t cell);
// Asks for the pages every match draws from (the world's and its tiles),
// whole: a match just begun draws most of them, and a page that gains a
// piece later draws nothing for a few frames.
void ask_for_match_pages();
// The same ahead (as ask_ahead_for_cell), from the screens that lead into a
// match, so the match opens on its pictures.
void ask_ahead_for_match_pages();
// Lets go of what the screens before asked for (outfits, creatures, and
// with `match_pages_too` a match's world and tiles) on the way back to
// Home, with a window on show: each page shrinks to the pieces Home draws
// of it, and a screen opened later asks again for what it draws. A page let
// go of that a frame still draws is asked for again. Headless programs keep
// what they have.
void let_go_of_pages_home_leaves(engine::World& world, bool match_pages_too);
// Says that a screen opens this frame (a match begins): with a window on
// show, this frame and the next few are shown only once every piece asked
// for is in before they are drawn; until then the window keeps the picture
// before, a few seconds at most. Frames with everything in show at once.
void hold_picture_for_pages(engine::World& world);
// Whether a screen's opening is held for its pages (hold_picture_for_pages):
// what frames draw meanwhile is seen by nobody. Never for a headless
// program, which waits for its pages instead.
bool picture_held_for_pages(const engine::World& world);
// Whether any of the page was asked for.
bool page_asked_for(size_t page);
// Whether every piece asked for of every page has reached the renderer,
// none still on its way a few rows a frame (a page on its way goes on
// drawing the pieces it held before, until the new picture is whole). A page asked for now, by a
// screen just built, is decoded on another thread first, seconds later on a
// busy machine, and its pictures draw nothing meanwhile.
bool asked_pages_in(const engine::World& world);
// Whether every piece asked for is decoded: placed, on its way to the
// renderer or waiting for the frame that takes it; never waits.
bool asked_pages_decoded(const engine::World& world);
// Whether the piece that holds the cell has reached the renderer.
bool cell_in(const engine::World& world, size_t page, size_t cell);

}  // namespace kestrova::client::assets

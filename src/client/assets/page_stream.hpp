#pragma once
// The atlas pages' pixels arrive after the application is built, and only
// for pages a picture was asked for: the pages the menus and the local game
// draw decode at start-up on other threads while the program builds; every
// other page (outfits, the campaign's enemies, bosses and told scenes) is
// decoded the first time one of its pictures is asked for (the sprites
// module asks). The menu hero's and the outfit pages keep only the pieces
// asked for (page_pieces.hpp); the hero's page is decoded whole at start-up
// and cut to what is drawn when first asked for. A system of the assets
// plugin (Last, before the frame is drawn) hands each page to the renderer. A headless program
// waits for every page asked for before it draws; one with a window places
// the pages as they decode and shows nothing until the first screens' pages
// are in.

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
// Whether any of the page was asked for.
bool page_asked_for(size_t page);
// Whether every piece asked for of every page has reached the renderer,
// none still on its way a few rows a frame. A page asked for now, by a
// screen just built, is decoded on another thread first, seconds later on a
// busy machine, and its pictures draw nothing meanwhile.
bool asked_pages_in(const engine::World& world);
// Whether the piece that holds the cell has reached the renderer.
bool cell_in(const engine::World& world, size_t page, size_t cell);

}  // namespace kestrova::client::assets

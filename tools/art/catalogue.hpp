#pragma once
// What every sprite id shows: the groups of ids in id order, each drawing a
// run of new cells on a page, or naming cells that earlier ids already drew.
// build_table turns them into the sprite table and the cell list of every page.

#include <cstdint>
#include <string>
#include <vector>

namespace kestrova::art {

enum class Art : uint16_t {
    Placeholder,
    Floor, FloorBr, FloorBank, Shadow, PlayerShadow, Blob,
    Wall, WallAlt, BorderWall, Crate, CrateAlt, Staged, Pillar, CrateGlint, Bank,
    Item, Bomb, Flame, Gold, Bag, Dust, Respawn, Paint, PaintGlaze, RollerIcon,
    Gas, GasEdge, GasCorner, GasPuff, Crack, Warn,
    Belt, Rail, RailStation, Water, Vent, Cage, Mirror, Lever, Shoring, ShoredCrate, Prop, BarrelBomb,
    CampaignDoor, CampaignTarget, CampaignGate,
    Frame, Arrow, Toggle, Miner, Outfit, RaceBack, RaceBody, RaceClothes, RaceFace, RaceHat,
    Head, Portrait, League, Crest, ModeIcon, TouchStick, TouchKnob, TouchButton, Emote, EmoteBalloon, Celebration,
    Ring, Icon, Hero, Story, StoryPortrait, StatIcon, RaceHead, DeadPortrait, DeadHead,
    Scorch, Spark, Drop, Chip, Star, Smoke, LightRing, Glow, Puff, Steam, Callout,
    MineCart, CageDoor, Plank, Splash, Tombstone,
    EdgeArrow, YouMarker,
    Widget, Logo, Pedestal,
    CampaignHud,
    TrickIcon,
    Enemy,
    Boss,
    // The mine map's pictures, in one run (load_group reads it so).
    MineWall, MineFloor, MineLamp, MineTunnel,
    MinePlate, MineBoss, MineEntrance, MineSign, MineProp,
    CampaignScene,
    CampaignMark,
    LootCrate,
};

struct Cell {
    uint32_t id = 0;     // the first id that names the cell
    uint16_t w = 0, h = 0;  // the box it is drawn in
    uint16_t x = 0, y = 0;  // set by the packer: where its kept texels lie
    Art art = Art::Placeholder;
    uint16_t param = 0;  // what the art needs: a theme, a race, a sheet ...
    uint16_t k = 0;      // position within its group: frame, variant, stage
    // The part of the box the page keeps: the whole box unless trimmed
    // (trim.hpp). The cell list names these texels.
    uint16_t kx = 0, ky = 0, kw = 0, kh = 0;
    // An earlier cell of the page with the same texels, whose place this
    // one shares; -1 for none.
    int32_t twin = -1;
};

struct Page {
    std::vector<Cell> cells;
    // The texels the page keeps, set by the packer: its cells and the
    // transparent texel beyond them, so filtering at a cell's edge reads what
    // it would read on the whole page.
    uint16_t width = 0, height = 0;
};

struct Table {
    std::vector<Page> pages;                    // in page order
    std::vector<std::pair<uint8_t, uint16_t>> entries;  // by sprite id
    uint32_t runs = 0;  // runs of consecutive cells of one page
};

// The first id of a theme's floor variant 0..3, whose picture is drawn with
// that id as its seed; cells laid on the floor draw the same floor beneath.
uint32_t theme_floor_id(uint16_t theme, int variant);

// Which cells of page `page` load together: the frames of one outfit that a
// shop card shows, and its other frames in two runs (a match shows a few of
// the 68 outfits, an outfit page holds parts of ten, and the shop's cards
// show every outfit but only their first frames), the menu hero's frames of
// one race (the menu shows the player's own), the mine map's pictures that
// took a free place on a creature's or a boss's page (the map shows none of
// the page's own), the world pictures Home draws (home_piece), 0 for every
// other cell, whose page loads whole.
uint32_t load_group(const Cell& cell, size_t page);
// Whether the cell is one of the few pictures of a world page that Home
// draws: they load apart, so Home holds them without the rest of the page,
// and every other picture of the page loads the page whole.
bool home_piece(const Cell& cell, size_t page);
// Which pieces a picture in the world loads with its own: those of every
// frame of its outfit (a figure turns and walks through all of them), a
// number of the outfit's own; 0 for any other cell, whose piece loads alone.
uint32_t load_set(const Cell& cell);

// Stops with a message when the groups leave an id out, name one twice, or
// do not fill the pages' cell counts exactly.
Table build_table();

// Where the cells of page `index` lie: rows from the top-left, one texel
// apart, none at x = 0 or y = 0, a twin where its twin lies; and the extent
// the page keeps. A page of trimmed cells is laid out tallest first, the
// others in cell order. Stops when the page overflows.
void pack_page(Page& page, size_t index);


}  // namespace kestrova::art

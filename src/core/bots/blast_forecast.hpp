#pragma once
// When and where each bomb of the match will go off, for the computer
// players: a vent may fling it, a belt carry it (and a lever may turn the
// belts round), a trolley or the locomotive take it aboard. Reads the match
// and changes nothing; every replay runs on copies.

#include <cstdint>
#include <optional>

#include "core/bots/bot_math.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// The walk over the bomb list and the rules fixed when it is made.
struct BlastForecastWalk {
    std::uint8_t slot = 0;          // the asking bot
    std::uint16_t min_bomb_age = 0;  // another slot's bomb counts from this age on
    bool flying_count = true;
    bool follow_flying = true;
    std::uint8_t judged_slot = 0;  // whose remote bombs are judged as the bot's own
    bool firing_old = false;       // the judged slot is about to fire its old remote bombs
    std::uint32_t remote_mask = 0;  // slots whose remote bombs count as dangerous soon
    std::uint8_t range_cap = 255;   // largest range assumed for another slot's bomb
    // Lying bombs on plain cells farther than their range plus a margin from
    // this rectangle cannot reach it nor chain into a bomb that does: skipped.
    std::optional<CellRect> near;
    std::size_t next = 0;  // index into the bomb list
};

struct BlastForecast {
    BlastCells blast;
    GridCell cell;            // where the bomb will go off
    std::uint32_t eta = 0;    // steps before it goes off
    std::uint32_t fuse = 0;   // eta, or kNever for a remote bomb
    std::uint16_t flame = 32;  // steps the fire stays
    std::size_t bomb = 0;     // index into the bomb list
    bool remote = false;
};

// The next bomb that counts, or false when the list is done.
bool next_blast_forecast(const Game& game, BlastForecastWalk& walk, BlastForecast& out);

// Whether a walk near a rectangle passes the bomb by (see `near`), looked up
// once for a bomb and asked of many rectangles.
struct ForecastPassBy {
    GridCell cell;
    std::int32_t reach = 0;  // farther than this from the rectangle, it is passed by
    bool may = false;        // lying on a plain cell: only then is it ever passed by
    bool passes(const CellRect& near) const { return may && rect_distance(near, cell.col, cell.row) > reach; }
};
ForecastPassBy forecast_pass_by(const Game& game, const Bomb& bomb);

// The bomb's blast from where it lies would hit a lever.
bool blast_reaches_lever(const Game& game, const Bomb& bomb);

}  // namespace kestrova::core

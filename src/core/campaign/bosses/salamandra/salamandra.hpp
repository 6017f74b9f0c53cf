#pragma once
// Salamandra de Vapor, the steam salamander: a 3 x 3 beast that leaps
// between the perches of a hot-spring arena, breathes fire over a band in
// front of it and, from its second stage on, drops steam balls. It can be
// hurt only on its rear edge and only while it cools: dynamite laid on the
// vent in front of the perch where it cools is thrown over the body into
// the niche behind it, whose flame reaches the rear edge.
//
// What the pictures, the tests and the bots' plan read of it.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/campaign/moves/move_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BossSpec;
struct MapLayout;

namespace salamandra {

// A perch: the body's centre cell, the vent two cells in front of it, the
// niche two cells behind it where the vent's throw lands, and the side of
// the vent seen from the centre.
struct Perch {
    GridCell centre;
    GridCell vent;
    GridCell niche;
    Dir facing = Dir::Down;
    friend bool operator==(const Perch&, const Perch&) = default;
};

// The perch on the cell: the first vent of the layout (row by row) that
// lies two cells off it and blows across it. None without such a vent.
std::optional<Perch> perch_at(const MapLayout& layout, GridCell cell);
// The arena's perches in jump order, the entries without a vent left out.
std::vector<Perch> perch_list(const MapLayout& layout, const BossSpec& def);
// The cells the body takes on the perch: its 3 x 3 inside the grid, less
// walls, carts, crystals, levers, switches and doors.
std::vector<GridCell> landing_cells(const Game& game, const Perch& perch);

// The clock of the landing's warning while it crouches and leaps, as its
// warning cells carry it, without listing the cells: nothing allocated, for
// the landing marker drawn every frame. None in other phases and without a
// perch to land on.
struct WarningClock {
    std::uint16_t ticks = 0;
    std::uint16_t total = 0;
    friend bool operator==(const WarningClock&, const WarningClock&) = default;
};
std::optional<WarningClock> landing_warning_clock(const Game& game, const BossState& boss, const BossSpec& def);

// The move `offset` places on in the cycle of the stage the boss's health
// selects; null for a name the library lacks and for an empty cycle.
const MoveDef* salamandra_cycle_move(const BossState& boss, const BossSpec& def, std::uint32_t offset);
// Starts the move at the cycle position.
void salamandra_start_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty);
// How long the current breath burns, 0 when the current move is no breath;
// and whether it burns now.
std::uint16_t breath_flame_steps(const BossState& boss, const BossSpec& def);
bool breath_burning(const BossState& boss, const BossSpec& def);

// When and where the next cold window opens.
struct CoolingForecast {
    std::uint32_t perch = 0;  // in the arena's perch entries
    std::uint32_t until = 0;  // steps until it opens; 0 while it is open
    std::uint16_t length = 0;  // its length, or what is left of it
    bool imminent = false;    // it is open, or the jump before it is under way
    friend bool operator==(const CoolingForecast&, const CoolingForecast&) = default;
};
std::optional<CoolingForecast> cooling_forecast(const BossState& boss, const BossSpec& def);
// Floor inside the grid, outside the body (in the air too) and without a bomb.
bool open_floor_cell(const Game& game, const BossState& boss, GridCell cell);
// Whether dynamite laid on the perch's vent `t` steps from now, the vent
// erupting in `countdown` steps and every `period` after, is thrown in time
// and bursts inside the window; and whether that holds for some t of the
// next 55 steps.
bool good_vent_drop(const CoolingForecast& forecast, std::uint32_t countdown, std::uint32_t period, std::uint32_t t);
bool good_vent_drop_within(const CoolingForecast& forecast, std::uint32_t countdown, std::uint32_t period);

}  // namespace salamandra
}  // namespace kestrova::core

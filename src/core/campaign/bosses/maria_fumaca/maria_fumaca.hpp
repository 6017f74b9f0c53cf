#pragma once
// Maria-Fumaça, the locomotive that pulls four cars round the two rail
// circuits of its arena. The record keeps only the locomotive's position and
// facing, the trail of cells it passed and, per car, whether it lives and how
// far it lags; where the cars stand, which cells each piece fills and where
// the steam blows are worked out from those whenever they are asked. The
// client draws the train with these, and the bots' forecast runs the
// locomotive on a copy of the record to follow a bomb it will swallow.
//
// The record's general fields as this boss uses them:
//   cells    the route: the cells still to reach, up to the next station
//   markers  the train: five pieces (0 the locomotive, 1 to 4 the cars) with
//            x, y in 1/256 cell, tag = alive (1) or destroyed (0) and timer =
//            lag in steps of 16/256 cell; a sixth entry while a swallowed
//            bomb rides (col = the carrying car, tag = the bomb's owner,
//            timer = steps left)
//   trail    the cells whose centres the locomotive passed, newest first
//   spot     the station just reached, or the cell of the car just hit
//   heading  and facing: the locomotive's facing, always written together
//   counters see the indices below

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/campaign/bosses/brain.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BossSpec;
struct MapLayout;

inline constexpr std::size_t kTrainPieces = 5;  // the locomotive and four cars
inline constexpr std::size_t kTrailCells = 26;

// counters[] of the record.
inline constexpr std::size_t kTrainRetries = 0;           // failed starts of the move in hand
inline constexpr std::size_t kTrainSpeed = 1;             // units a step of the run, at least 1
inline constexpr std::size_t kTrainFlags = 2;             // the two bits below
inline constexpr std::size_t kTrainHitCar = 3;            // the car a hit marked, 0 for none
inline constexpr std::size_t kTrainDepartureWarning = 4;  // the whistle of the planned or current run
inline constexpr std::size_t kTrainSteamBefore = 5;       // steam steps between the station and that run
inline constexpr std::uint16_t kTurnsAtJunction = 1;
inline constexpr std::uint16_t kWideSteam = 2;

// Where one piece of the train stands; facing is a Dir's byte, or kNoPiece
// for a destroyed or missing car.
inline constexpr std::uint8_t kNoPiece = 255;
struct TrainPlacement {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t facing = kNoPiece;
    friend bool operator==(const TrainPlacement&, const TrainPlacement&) = default;
};
using TrainPlacements = std::array<TrainPlacement, kTrainPieces>;

// The link bit of a direction on a rail cell.
constexpr std::uint8_t rail_link_bit(Dir d) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(d)); }
// The way from a point to another: along the axis they differ more on,
// down or right on a tie of zero.
constexpr Dir rail_step_dir(std::int64_t dx, std::int64_t dy) {
    if ((dx < 0 ? -dx : dx) < (dy < 0 ? -dy : dy)) return dy >= 0 ? Dir::Down : Dir::Up;
    return dx >= 0 ? Dir::Right : Dir::Left;
}

// The rails of a layout: the links of a rail cell (up 1, down 2, left 4,
// right 8; 0 for anything else and outside the layout), and its stations.
std::uint8_t rail_links(const MapLayout& layout, std::int32_t col, std::int32_t row);
bool rail_station(const MapLayout& layout, std::int32_t col, std::int32_t row);

// The rail followed back from `start`, leaving it by any link but
// `excluded`: straight on where the rail allows, else by its first other
// link; start first, at most 26 cells, a closed circuit followed round.
struct RailTrace {
    std::vector<GridCell> cells;
    Dir excluded = Dir::Up;
};
RailTrace trace_rail_back(GridCell start, Dir excluded, const MapLayout& layout);

// Moves the locomotive `speed` units along its route, turning toward each
// route cell at the centre before it and keeping the trail; true once the
// route is used up, which is reported at the last route cell's centre.
bool advance_locomotive(BossState& boss, std::int32_t speed);
// Lowers the cars' lags by 3 and moves every piece to its placement.
void update_train(BossState& boss);
// The locomotive where it stands; each living car three cells a rank behind
// it along the trail, plus half a cell and its lag.
TrainPlacements train_car_positions(const BossState& boss);
// The piece whose box holds the cell's centre (the locomotive two cells
// either way along its axis, a car one and a half; one cell less a unit
// across), the nearest on overlap and the lower index on a tie.
std::optional<std::uint8_t> train_part_at(const BossState& boss, std::int32_t col, std::int32_t row);
// Whether the point lies strictly inside some piece's box.
bool train_touches_point(const BossState& boss, std::int32_t x, std::int32_t y);
// The free cells beside the locomotive the steam reaches: beside its own
// cell, or with the wide steam beside its cell and both neighbours along
// the track, rear first; floor or a lying item, clear of the train.
std::vector<GridCell> locomotive_side_cells(const Game& game, const BossState& boss);
// The same into `out` (at most kSteamCells are ever found), their count
// returned; nothing allocated, for the pictures drawn every frame.
inline constexpr std::size_t kSteamCells = 6;
std::size_t locomotive_side_cells(const Game& game, const BossState& boss, std::span<GridCell> out);
// The cells of the 5 x 5 block round the locomotive's cell that the
// locomotive itself covers, row by row.
std::vector<GridCell> locomotive_cells(std::int32_t width, std::int32_t height, const BossState& boss);
// How long the steam of the stage burns: the first steam move of its cycle,
// 30 steps when it has none.
std::uint16_t steam_release_steps(const BossSpec& def, std::uint8_t stage);

// Every route from the end of `path` to a station that the train may run:
// 3 to 16 rail cells of floor or a lying item, never back the way it came,
// never through a station, never into its own tail.
void collect_routes(const Game& game, const BossState& boss, std::vector<GridCell>& path, Dir incoming,
                    std::vector<std::vector<GridCell>>& routes);
// A route for a departure with this warning: the routes that turn at a
// junction first when `troca`, the others first otherwise, each group
// shuffled with the match's generator, the first that every player in its
// sweep can leave in time. None unless the locomotive stands on a centre.
std::optional<std::vector<GridCell>> plan_route(Game& game, const BossState& boss, std::uint16_t warning,
                                                bool troca);
// The junctions (three links or more) where the route from (col, row)
// changes direction, in route order; the station at its end never.
std::vector<GridCell> route_junction_turns(const Game& game, std::int32_t col, std::int32_t row,
                                           std::span<const GridCell> route);
// The first out.size() of them into `out`, their count returned; nothing
// allocated.
std::size_t route_junction_turns(const Game& game, std::int32_t col, std::int32_t row, std::span<const GridCell> route,
                                 std::span<GridCell> out);
// The cells a run along the route endangers: the route, the rail beyond its
// end, the locomotive's cell and the trail the tail covers, each widened to
// its 3 x 3 block, kept where a miner may stand.
std::vector<GridCell> route_sweep_cells(const Game& game, const BossState& boss, std::span<const GridCell> route);
// Whether every player on the route's sweep gets out within the warning.
bool route_is_fair(const Game& game, const BossState& boss, std::span<const GridCell> route, std::uint16_t warning);

// Starts the move at the cycle position: a stop (planning the next run), a
// departure's whistle, the steam, the boiler or a pause; a departure with no
// fair route and a steam with no fair size wait 30 steps and count a retry.
void start_train_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty);

// What the train warns of: the run's sweep while it whistles and runs, the
// steam's cells until the steam is let off.
std::optional<WarningCells> train_warning(const Game& game, const BossState& boss);
// The run's sweep and the steam's cells as the bots' hazards.
void train_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out);
// The open boiler is worth a bomb while it stays open long enough for one
// to go off: no car left, 166 steps or more to go.
bool boiler_worth_aiming(const BossState& boss);
// 240 for a blast reaching the locomotive while the boiler is worth it and
// the train is not protected.
std::int32_t boiler_blast_bonus(const Game& game, const BossState& boss, std::span<const GridCell> cells);
// What a bomb laid now on a rail cell of the coming route is worth when the
// bots ask about it `steps` ahead: 260 when the locomotive reaches the cell
// 30 to 125 steps later, out of its protection, and either the departure is
// still far off or the train is 98 steps or more away; 0 otherwise. The bots
// keep off a cell while this is above 0.
std::int32_t rail_bomb_value(const BossState& boss, std::int32_t col, std::int32_t row, std::uint32_t steps);
// Where the bots should head: the third cell of a coming route while cars
// remain, two cells beside the destination once none does.
void train_exits(const Game& game, const BossState& boss, std::vector<GridCell>& exits);

// The cells a run covers from `delay` steps on, each with the window the
// bots keep off it: the locomotive simulated on a copy of the record for up
// to 420 steps or its arrival, six steps of margin either side.
void train_sweep_hazards(std::int32_t width, std::int32_t height, const BossState& boss, std::uint32_t delay,
                         std::vector<BossHazard>& out);
// Where a bomb lying on a rail will be when it goes off, when the running
// train swallows it before its fuse runs out: the cell of the car that takes
// it. None for a bomb the train will not take.
std::optional<GridCell> train_takes_bomb(const Game& game, const BossState& boss, const Bomb& bomb,
                                         std::uint32_t eta);

}  // namespace kestrova::core

#pragma once
// Bagre's searches and hints, which its brain and its tests share: where
// the water is and where it will rise, the nearest water cell and the
// nearest miner on land, where its 4 x 3 body comes down around a noise and
// whether that landing is fair, the band a wave sweeps, the next cell of a
// swim, the slide of a leap, and the cells its bot hints send the lowest bot
// to.
//
// The record: `markers` holds three entries, the last noise heard (cell,
// `tag` 1 while it waits to be handled, the bomb's owner in `timer`), the
// planned landing (its top-left cell, `tag` 1 once stored) and the place a
// leap or a dive starts from (in 1/256 cell). Counters 0 to 5: deafness,
// quiet steps, the plan (BagrePlan), leaps still to make, rest before
// wandering, leaps called off in a row. `cells` holds the cells of the
// attack in play; `spot` the water cell it swims to, during a leap the
// take-off cell; `hidden` is set while it swims.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BossSpec;

namespace bagre {

enum Part : std::size_t { kNoise, kLanding, kLeapStart };
enum Counter : std::size_t { kDeaf, kQuiet, kPlan, kLeapsLeft, kRest, kCalledOff };
enum BagrePlan : std::uint16_t { kNoPlan = 0, kJump = 1, kRaiseWave = 2, kSwimTo = 3 };

struct LeapParams {
    std::int32_t velocidade = 1;
    std::uint16_t aviso = 0;
    std::uint16_t voo = 0;
    std::uint16_t encalhe = 0;
    std::uint16_t surdez = 0;
    std::uint8_t seguidos = 1;
};
struct WaveParams {
    std::uint16_t aviso = 0;
    std::uint16_t silencio = 0;
    std::uint8_t largura = 1;
};
// The first leap and the first wave named in the stage's cycle (the stage
// held to the last one).
std::optional<LeapParams> leap_params(const BossSpec& def, std::uint8_t stage);
std::optional<WaveParams> wave_params(const BossSpec& def, std::uint8_t stage);
// The deafness after a dive: the leap's `surdez` by difficulty, plus the
// dive's 32 steps.
std::uint16_t deaf_time(std::uint16_t surdez, Difficulty difficulty);

bool is_water(const Game& game, std::int32_t col, std::int32_t row);
// The water cells of the layout in force, row by row.
std::vector<GridCell> water_cells(const Game& game);
// The cells the stage's first variant adds to its lake, row by row.
std::vector<GridCell> rising_water_cells(const Game& game);
std::vector<GridCell> bagre_body_cells_at(GridCell top_left);
// The water cell nearest the cell by squared distance, then row, then
// column, keeping off `skip` unless every water cell is there.
std::optional<GridCell> nearest_water_cell(const Game& game, GridCell from, std::span<const GridCell> skip);
// The cell of the nearest miner a move can strike who stands on land.
std::optional<GridCell> nearest_land_player(const Game& game, GridCell from);
// The fairest 4 x 3 landing covering the cell: fewest water cells, then
// nearest, off the border ring; none when no candidate passes the audit.
std::optional<GridCell> find_landing(const Game& game, const BossState& boss, GridCell target, std::uint16_t warning);
bool landing_is_fair(const Game& game, const BossState& boss, GridCell top_left, std::uint16_t warning);
struct WaveBand {
    std::vector<GridCell> cells;
    Dir dir = Dir::Right;
};
// The lanes from the boss's row or column toward the miner, two wide when
// one of the two ways passes the audit, else one.
std::optional<WaveBand> wave_band(const Game& game, const BossState& boss, GridCell from, GridCell target,
                                  std::uint8_t width, std::uint16_t warning);
// The first cell after `from` on the shortest way through the water to
// `to`; none when the water does not lead there.
std::optional<GridCell> swim_next(const Game& game, GridCell from, GridCell to);
// One step of a leap's or a dive's slide from `start` toward `target` with
// `ticks` of `total` left, in single precision, truncated toward zero and
// held to 32 bits: the same in every build.
Position leap_point(Position start, Position target, std::uint16_t ticks, std::uint16_t total);

// The bot hints' places: the bait spot by the water for this hit and
// stage, the nearest cell clear of every landing covering a cell, the
// nearest cell out of the line of the bot's bombs, and the cell beside the
// beached body to bomb from.
std::optional<GridCell> bait_spot(const Game& game, std::uint16_t hits, std::uint8_t stage);
GridCell clear_of_landing_box(const Game& game, const BossState& boss, GridCell around, GridCell from);
GridCell flee_own_bombs(const Game& game, const BossState& boss, GridCell from, std::span<const GridCell> bombs);
struct BombSpot {
    GridCell cell;
    bool wet = false;
};
std::optional<BombSpot> bomb_spot_beside_body(const Game& game, const BossState& boss, GridCell from);

}  // namespace bagre
}  // namespace kestrova::core

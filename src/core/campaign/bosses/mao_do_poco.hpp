#pragma once
// Mão do Poço's geometry and plans, which the arena's drawing, the bots and
// its tests share with its brain: the well's cages (the niche ones under the
// body, the arena ones the hands live in), the eye, the hands' squares, where
// a grab lands and where a sweep runs, and the lanes and timing a bot sends
// dynamite up the live cage by.
//
// The record: `markers` holds the three hands (0 and 1 grab, 2 sweeps), each
// with its position in 1/256 cell in `col` and `row`, its HandState in `tag`
// and its parameter in `timer` (a grab's rest steps; the sweep's way in bit
// 0, 1 toward column 0, and its speed above). Counters 0 to 5: hand 0's
// timer, hand 1's, the sweep's warning, the steps left of a swap, failed
// starts in a row, the recoil of the last grab. `cells` holds the band a
// sweep is about to cross or crossing.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/moves/move_def.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

struct BossSpec;

namespace mao_do_poco {

enum HandState : std::uint8_t { kHome = 0, kWarning = 1, kSlammed = 2, kRising = 3, kRecoiling = 4 };
enum SweepState : std::uint8_t { kIdle = 0, kSweepWarning = 1, kSweeping = 2 };
enum Counter : std::size_t { kHand0, kHand1, kSweepTimer, kSwapLeft, kRetries, kRecoil };
inline constexpr std::size_t kHandCount = 3;

struct CageSplit {
    std::vector<GridCell> niche;  // at most three rows below the body
    std::vector<GridCell> arena;
};
// The layout's cage cells by column, then row, split at three rows below
// the body's lowest row.
CageSplit split_niche_cages(const MapLayout& layout, const BossState& boss);
// The niche cage in the eye's column.
std::optional<GridCell> eye_cage_cell(const MapLayout& layout, const BossState& boss);
// The lowest row of the niche cages; 3 without any.
std::int32_t niche_cage_row(const MapLayout& layout, const BossState& boss);
// The first and the last arena cage: the grabbing hands' homes.
std::array<GridCell, 2> hand_homes(const MapLayout& layout, const BossState& boss);
// The 2 x 2 square a grabbing hand at (x, y) covers, its top-left first.
std::array<GridCell, 4> hand_cells(std::int32_t x, std::int32_t y);
GridCell eye_cell(const BossState& boss);
std::array<GridCell, 3> eye_cells(const BossState& boss);
// The arena end of the cage pair whose niche end lies under the eye.
std::optional<GridCell> eye_cage_partner(const Game& game, const BossState& boss);
// The warnings of the library's first grab and first sweep, 75 and 90
// without one.
std::uint16_t grab_warning_steps(const MoveLibrary& moves);
std::uint16_t sweep_warning_steps(const MoveLibrary& moves);

// The cells of the miners a hand can strike, in slot order.
std::vector<GridCell> player_cells_in_reach(const Game& game);
// The floor cells of rows `top` and `top` + 1 inside the border.
std::vector<GridCell> band_floor_cells(const Game& game, std::int32_t top);
// Sends one or two free hands to grab the nearest fair squares to the
// miners; false when none went.
bool start_grab(Game& game, BossState& boss, std::uint16_t aviso, std::uint16_t descanso, std::uint16_t recuo,
                std::uint8_t hands);
// Announces a sweep of the fairest band the miners stand in; false when the
// grabbing hands are out or no band is fair.
bool start_sweep(Game& game, BossState& boss, const move::Varredura& sweep);

// The lanes a bomb pushed along each direction slides into the cage by:
// the bomb's cell before the cage and the cell to push from behind it.
std::vector<PointCandidate> cage_push_lanes(const Game& game, GridCell cage, std::int32_t first_row,
                                            std::span<const Dir> dirs);
// Whether a bomb sent up the cage now bursts while the eye is open.
bool eye_send_window(const Game& game, const BossState& boss, const BossSpec& def, GridCell cage);

}  // namespace mao_do_poco
}  // namespace kestrova::core

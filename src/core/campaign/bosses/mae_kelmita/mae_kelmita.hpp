#pragma once
// Mãe-Kelmita, the final boss at the top of a plain hall. Its fight is made
// of modules: one of the campaign's map tricks at a time is brought into the
// hall with its layout variant and its solid pieces, the boss attacks with
// that trick's moves, then opens its core, which only the blast the module
// delivers hurts. Its three forms each pair two of the route's tricks.
//
// The record's general fields as this boss uses them:
//   cells    the cells the attack or module swap in hand warns of
//   markers  the resting hands, the arm, the bombs seen moving under the vent
//            module and the module's solid pieces waiting for their cell; the
//            kind in `timer` (below), the cell or position in col, row
//   counters 0 the trick in force, 1 the arm's warning, 2 failed starts, 3
//            steps since the last trick switch, 4 the core tentacles' timer,
//            5 the trick a pending swap heads for (0 none)

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/moves/move_def.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/tile.hpp"
#include "core/game/trick.hpp"

namespace kestrova::core {

struct BossSpec;

inline constexpr std::size_t kMaeTrick = 0;
inline constexpr std::size_t kMaeArmWarning = 1;
inline constexpr std::size_t kMaeRetries = 2;
inline constexpr std::size_t kMaeModuleSteps = 3;
inline constexpr std::size_t kMaeTentacles = 4;
inline constexpr std::size_t kMaePendingTrick = 5;

// The kind of a marker of this boss, kept in its timer byte.
enum class MaePartKind : std::uint8_t { Hand = 1, Arm = 2, MovedBomb = 3, PendingSolid = 4 };

// The four tricks of the route the match carries, or paiol, britagem, ramal
// and termal when it carries none (outside the campaign too).
std::array<Trick, 4> mae_route_tricks(const Game& game);
// The pair of tricks a form alternates: t0 t1, t2 t3, then t1 t3.
std::array<Trick, 2> mae_form_tricks(const Game& game, std::uint8_t form);
// The trick the next module swap brings: the form's first trick unless it
// is the one in force (then the second); from the plain hall the first, or
// the second when the first is none.
Trick mae_next_module_trick(const Game& game, const BossState& boss);
// The trick in force as the record keeps it, a value over 8 read as galeria.
Trick mae_trick_in_force(const BossState& boss);

// The current cycle: up to two of the form's own moves, from the hits taken
// on, then the first moves of the module in force (`golpes_modulo` of them,
// all when 0) and its core move. Names the library lacks are skipped.
std::vector<std::string> build_cycle(const BossState& boss, const BossSpec& def);
// The move at the cycle position; null past the end.
const MoveDef* current_cycle_move(const BossState& boss, const BossSpec& def);

// The solid pieces a module puts in the hall: barrels, crystals or props.
struct ModuleSolid {
    GridCell cell;
    Tile tile;
    friend bool operator==(const ModuleSolid&, const ModuleSolid&) = default;
};
std::vector<ModuleSolid> module_solids(Trick trick);
// The cells a swap to the trick changes from the plain hall: every trick
// cell of its layout variant, and its solid pieces; none under the body.
std::vector<GridCell> changed_cells(const Game& game, const BossState& boss, const BossSpec& def, Trick trick);
// Puts the trick into force with the layout variant: carried bombs set down,
// the old module's solid pieces and rocks cleared, the trick state rebuilt
// (the rail module with its two carts), the new solid pieces put down where
// their cells are free and kept waiting where not.
void switch_trick(Game& game, BossState& boss, Trick trick, std::uint8_t variant);
// Puts down each waiting solid piece once no miner stands and no bomb lies
// on its cell.
void place_pending_solids(Game& game, BossState& boss);

// The cells of the miners a move may strike (alive, not downed, out of
// their grace), in slot order.
std::vector<GridCell> player_target_cells(const Game& game);
// A cell no attack aims at and no escape passes: the body, a resting hand,
// a crate-posing mimic.
bool cell_taken(const Game& game, const BossState& boss, std::int32_t col, std::int32_t row);
// The step count of a strike phase at which it lands, and the steps it
// lingers after its 14 hitting steps; none for other phases.
std::optional<std::uint16_t> mae_strike_point(BossPhaseKind kind);
std::optional<std::uint16_t> mae_linger(BossPhaseKind kind);
// Places an attack move and starts its phase with a warning; false when no
// placement leaves every marked cell a way out in time.
bool start_attack(Game& game, BossState& boss, const MoveDef& move);
// The cells the core window's tentacles mark, clear of the front of the core.
std::optional<std::vector<GridCell>> core_tentacles(Game& game, const BossState& boss, std::uint8_t count,
                                                    std::uint16_t warning);
// The strike of the phase in force: its cues and what it leaves (rocks,
// hands, barrels).
void mae_strike(Game& game, BossState& boss, const BossSpec& def);
// One step of the arm's sweep; true when the phase has ended.
bool mae_arm_step(Game& game, BossState& boss, const BossSpec& def);

// A module swap towards the trick: the hall goes plain, the cells the module
// changes are audited and warned of (after six unfair tries, warned anyway),
// and the module comes when the warning ends; put off while a miner is in
// the air.
void mae_start_module(Game& game, BossState& boss, const BossSpec& def, Trick trick);

// The plan of the first living bot: where to wait and lay its bomb for the
// module in force, and when, so that the module brings it to the open core.
std::optional<BotHint> mae_bot_hint(const Game& game, const BossState& boss, const BossSpec& def, std::uint8_t slot);

// The next vent cell of the layout from a cell on, scanning row by row and
// wrapping round; the cell itself when the layout has none.
struct MapLayout;
GridCell next_vent_cell(const MapLayout& layout, GridCell from);

}  // namespace kestrova::core

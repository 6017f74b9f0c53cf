#pragma once
// How a boss picks and begins its moves: the stage its health puts it in,
// the next name of that stage's cycle, and the first phase of a move of the
// five kinds every boss may play; with the choices those moves make (whom
// to charge, where the rocks fall) and the difficulty's scaling of times.

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/campaign/moves/move_def.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct BossSpec;

// A phase of `kind` with `ticks` steps left of `total`, the length its looks
// count down from (0 where they show none).
constexpr BossPhase phase_of(BossPhaseKind kind, std::uint16_t ticks = 0, std::uint16_t total = 0) {
    BossPhase p;
    p.kind = kind;
    p.ticks = ticks;
    p.total = total;
    return p;
}
// A phase at the start of its whole length: `ticks` left of `ticks`.
constexpr BossPhase full_phase_of(BossPhaseKind kind, std::uint16_t ticks) {
    return phase_of(kind, ticks, ticks);
}
// A pause of `ticks` steps.
constexpr BossPhase pause_of(std::uint16_t ticks) { return phase_of(BossPhaseKind::Pause, ticks); }

// A move that would not start is tried again after the brain's wait, and
// skipped once it has failed `failures_to_skip` times in a row. The count is
// one of the boss's counters, so it travels with the match state; the brain
// adds a failure where the start fails and clears the count where one
// succeeds.
struct RetryThenSkip {
    std::uint16_t failures_to_skip = 0;
    // At the end of the wait before a start: whether the cycle moves on to
    // its next move (a first try, or the last failure allowed, which clears
    // the count) rather than trying the same move again.
    constexpr bool moves_on(std::uint16_t& failures) const {
        if (failures == 0) return true;
        if (failures < failures_to_skip) return false;
        failures = 0;
        return true;
    }
};

// hp x 100 / hp_max, a hp_max of 0 read as 1.
std::uint32_t health_percent(const BossState& boss);
// The last stage whose `vida_ate` is at least the health percentage; the
// first when none is.
std::uint8_t stage_for_health(const BossState& boss, const BossSpec& def);
// The move the boss's cycle position names in the stage its health selects;
// null for a name the definition lacks, for an empty cycle and for a
// definition without stages.
const MoveDef* current_move(const BossState& boss, const BossSpec& def);
// The name that move goes by; null for an empty cycle or no stages.
const std::string* current_move_name(const BossState& boss, const BossSpec& def);

// The first move of the kind among the names of the stage's cycle, names
// the definition lacks and moves of other kinds passed over; null when
// there is none. The bosses that read a move's values wherever they need
// them, rather than from the entry being played, look them up here.
const MoveDef* first_cycle_move(const BossSpec& def, std::uint8_t stage, MoveKind kind);
template <typename T, std::size_t I = 0>
constexpr MoveKind move_kind_of() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, MoveDef>, T>)
        return static_cast<MoveKind>(I);
    else
        return move_kind_of<T, I + 1>();
}
template <typename T>
const T* first_cycle_move(const BossSpec& def, std::uint8_t stage) {
    const MoveDef* move = first_cycle_move(def, stage, move_kind_of<T>());
    return move ? std::get_if<T>(move) : nullptr;
}

// Chooses the next move and does what beginning it takes (events, rock
// shadows); returns its first phase for the caller to store. `first` only for
// the fight's first move, which keeps the cycle position. A name that
// cannot be played here, an empty cycle among them, gives a 30-step pause.
BossPhase start_next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty, bool first);

// A time of the content as the difficulty has it: a quarter longer on Easy,
// 15 % shorter on Hard; held to 16 bits.
std::uint16_t scale_by_difficulty(std::uint16_t steps, Difficulty difficulty);

// The slot of the player a charge aims at: the nearest by position among
// those alive, standing and unprotected, the first slot on a tie; 0 when
// nobody qualifies.
std::uint8_t charge_target(const Game& game, const BossState& boss);

// Where the rocks of a rain fall: floor cells off the border and clear of
// the body, players' cells first, each taken cell keeping a free neighbour;
// at most `count`. Draws from the match's generator.
std::vector<GridCell> rain_cells(Game& game, const BossState& boss, std::uint8_t count);

// The cells a strike that bursts from the floor marks (crystals, teeth): at
// most `count` floor cells off the border, clear of the body, of live bombs
// and of fire, shuffled with the match's generator and then taken in order
// of rank, the shuffle kept among equals: the cells of `targets` first, then
// with `belts_next` the belt cells, then the rest. A cell is kept only while
// every kept cell still has a walkable neighbour outside the body and the
// strike to step out to.
std::vector<GridCell> marked_strike_cells(Game& game, const BossState& boss, std::uint8_t count,
                                          std::span<const GridCell> targets, bool belts_next);

}  // namespace kestrova::core

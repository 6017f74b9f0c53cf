/*
 * Answers when vents erupt and which are active, working each answer out afresh from round_steps
 * and the vent timing, with no state of its own. Vents are taken from the layout in force, then
 * pass through uncovered_vent, which drops those under a wall and, in battle royale, all of them.
 */
#include "core/tricks/vent_queries.hpp"

#include <algorithm>

#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::core {

namespace {

inline constexpr std::uint8_t kNoVentDir = 255;

// The vent's trick cell when the cell holds a vent that no wall covers.
std::optional<TrickCell> uncovered_vent(const Game& game, std::int32_t column, std::int32_t row) {
    if (game.mode == Mode::BattleRoyale || !in_grid(game, column, row)) return std::nullopt;
    const TrickCell cell = trick_cell(game, column, row);
    if (cell.tag != TrickTag::Vent) return std::nullopt;
    if (game.tiles[cell_index(game, column, row)].kind == TileKind::Wall) return std::nullopt;
    return cell;
}

std::uint32_t countdown(const VentTiming& timing, std::uint8_t parity, std::uint32_t round_steps) {
    const std::uint32_t p = timing.period < 3 ? 2 : timing.period;
    const std::uint32_t h = p / 2;
    // Adding p first keeps the unsigned sum from going below zero. With period 480, offset 240 and
    // parity 1 at step 400: (480 + 0 - 400) % 480 = 80.
    const std::uint32_t u = (p + (std::uint32_t{parity} * h + timing.offset) % p - round_steps % p) % p;
    // In the eruption step the remainder is 0 and the full period is returned, so callers see 480,
    // where steps_to_eruption gives 0.
    return u != 0 ? u : timing.period;
}

template <typename Visit>
void each_vent(const Game& game, Visit&& visit) {
    for_each_cell_of(trick_grid(game), CellKind::Vent, visit);
}

}  // namespace

std::optional<std::uint32_t> vent_countdown(const Game& game, std::int32_t column, std::int32_t row) {
    const auto vent = uncovered_vent(game, column, row);
    if (!vent) return std::nullopt;
    return countdown(vent_timing(game), vent->first, game.round_steps);
}

std::optional<std::uint32_t> next_vent_eruption(const Game& game) {
    std::optional<std::uint32_t> soonest;
    const VentTiming timing = vent_timing(game);
    each_vent(game, [&](std::int32_t c, std::int32_t r) {
        const auto vent = uncovered_vent(game, c, r);
        if (!vent) return;
        const std::uint32_t n = countdown(timing, vent->first, game.round_steps);
        soonest = soonest ? std::min(*soonest, n) : n;
    });
    return soonest;
}

std::vector<VentState> vent_states(const Game& game) {
    std::vector<VentState> out;
    each_vent(game, [&](std::int32_t c, std::int32_t r) {
        // A vent marked kNoVentDir has no direction to report and is not listed.
        const auto vent = uncovered_vent(game, c, r);
        if (vent && vent->second != kNoVentDir) out.push_back(VentState{c, r, vent->second, vent->first});
    });
    return out;
}

}  // namespace kestrova::core

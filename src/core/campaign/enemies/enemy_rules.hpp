#pragma once
// Small words the brains' rules are written in: states, the cell ahead, the
// passability and wandering of the enemy's own kind, distances, players.

#include <cstdint>
#include <cstdlib>

#include "core/campaign/enemies/enemy_run.hpp"
#include "core/campaign/read/enemy_def.hpp"
#include "core/game/enemy_state.hpp"
#include "core/game/game.hpp"

namespace kestrova::core::enemy_rules {

inline constexpr std::uint32_t kKeep = 60;
inline constexpr std::uint32_t kFlyerKeep = 70;  // flyers, rail walkers, hounds and swimmers

inline void set_state(Enemy& e, EnemyState s, std::uint16_t timer) {
    e.state = code(s);
    e.timer = timer;
}

inline bool is(const Enemy& e, EnemyState s) { return e.state == code(s); }

inline GridCell step_from(GridCell c, Dir d) { return {c.col + dir_dx(d), c.row + dir_dy(d)}; }

inline GridCell ahead_of(const Enemy& e) { return step_from(enemy_cell(e), e.dir); }

inline std::int32_t manhattan(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row); }

inline bool may_enter(const Game& game, const EnemyDef& def, GridCell c) {
    return enemy_can_enter(game, def.dinamite_segura, def.cerebro, c.col, c.row);
}

// Wanders on from the centre; false when no way is open.
inline bool wander(Game& game, Enemy& e, const EnemyDef& def, std::uint32_t keep) {
    const auto d = wander_direction(game, def.dinamite_segura, def.cerebro, e, keep);
    if (!d) return false;
    e.dir = *d;
    return true;
}

inline std::uint32_t own_keep(const EnemyDef& def) {
    return def.cerebro == EnemyBrain::Sobrevoa ? kFlyerKeep : kKeep;
}

inline void put_on_centre(Enemy& e, GridCell c) {
    e.x = cell_centre(c.col);
    e.y = cell_centre(c.row);
}

inline GridCell player_cell(const Player& p) { return {cell_of(p.x), cell_of(p.y)}; }

// The first standing player on the cell.
inline std::optional<std::uint8_t> standing_on(const StandingPlayers& players, GridCell c) {
    for (const StandingPlayer& p : players)
        if (p.cell == c) return p.slot;
    return std::nullopt;
}

// Whether a living player (downed or not) is within `reach` of the cell.
inline bool living_player_within(const Game& game, GridCell c, std::int32_t reach) {
    for (const Player& p : game.players)
        if (p.alive && manhattan(player_cell(p), c) <= reach) return true;
    return false;
}

}  // namespace kestrova::core::enemy_rules

#pragma once
// The campaign enemies' run-time inside the match step: who may go where,
// how fast, the wandering choice, the players they look at, and the one
// step of every enemy.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// The enemy definitions of the match's campaign; empty outside a campaign
// match and when the campaign's enemies failed to load.
std::span<const EnemyDef> match_enemy_defs(const Game& game);
// The enemy's definition; null for a kind without one.
inline const EnemyDef* def_of(std::span<const EnemyDef> defs, const Enemy& e) {
    return e.kind < defs.size() ? &defs[e.kind] : nullptr;
}

inline GridCell enemy_cell(const Enemy& e) { return {cell_of(e.x), cell_of(e.y)}; }

// Whether an enemy of the brain may step into the cell. Flyers and ghosts
// cross crates, and lying bombs only without `keep_off_dynamite`; walkers
// keep to open ground without bombs; swimmers to water. No enemy enters a
// sleeping mimic's cell or the live boss's body.
bool enemy_can_enter(const Game& game, bool keep_off_dynamite, EnemyBrain brain, std::int32_t col,
                     std::int32_t row);

// The random way on from a cell centre: ahead kept `keep` percent of the time
// when a side is open; a side when ahead is closed; back as the last way.
std::optional<Dir> wander_direction(Game& game, bool keep_off_dynamite, EnemyBrain brain, const Enemy& enemy,
                                    std::uint32_t keep);

// The enemy's speed this step (1/256 cell per step); below 1 it stands.
std::int32_t enemy_speed(const Enemy& enemy, const EnemyDef& def);

// Players alive and not downed, in slot order, with their cells.
struct StandingPlayer {
    std::uint8_t slot = 0;
    GridCell cell;
};
struct StandingPlayers {
    std::array<StandingPlayer, kMaxPlayers> list{};
    std::size_t count = 0;
    const StandingPlayer* begin() const { return list.data(); }
    const StandingPlayer* end() const { return list.data() + count; }
};
StandingPlayers standing_players(std::span<const Player> players);
// The standing player nearest the cell (Manhattan), the lower slot on ties.
std::optional<std::uint8_t> nearest_player(std::span<const Player> players, std::int32_t col,
                                           std::int32_t row);

// Every enemy of a campaign match by one step, in list order, then the nests.
void step_enemies(Game& game);

}  // namespace kestrova::core

/*
 * Derives campaign answers from the live game on each call and stores nothing. escape_collapse
 * finds the current stage's objective and passes it to escape_gas, which works from plain numbers
 * alone; the shorter echo_trail likewise supplies the loaded enemy list to the longer one.
 */
#include "core/campaign/levels/campaign_queries.hpp"

#include <algorithm>

#include "core/campaign/enemies/ramais_fundo.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::core {

EscapeGas escape_gas(const std::optional<StageObjective>& objective, std::uint32_t round_steps, std::int32_t width) {
    const auto* fuga = objective ? std::get_if<objective::Fuga>(&*objective) : nullptr;
    if (!fuga) return {};
    EscapeGas gas;
    gas.side = fuga->lado == Side::Esquerda ? 0 : 1;
    const std::uint32_t delay = std::uint32_t{fuga->atraso} * 60;
    // Returning here also keeps the unsigned subtraction below from wrapping; the side is already
    // set.
    if (round_steps < delay) return gas;
    // At least 1, so the division cannot be by zero.
    const std::uint32_t per = std::max<std::uint32_t>(fuga->passos_por_coluna, 1);
    // Counted wide so that the last step of a very long round cannot wrap to 0.
    const std::uint64_t gassed = std::uint64_t{(round_steps - delay) / per} + 1;
    // With atraso 2 and 30 steps per column, step 119 has no gas, step 120 gives one column and
    // step 150 two, up to the width.
    gas.columns = static_cast<std::uint32_t>(std::min<std::uint64_t>(gassed, static_cast<std::uint32_t>(std::max(width, 0))));
    return gas;
}

EscapeGas escape_collapse(const Game& game) {
    const auto* level = mode_as<LevelState>(game);
    if (!level) return {};
    const Stage* stage = current_level(*level);
    if (!stage) return {};
    return escape_gas(campaign_link().stage_objective(*stage), game.round_steps, game.width);
}

bool switch_lit(const Game& game, const LevelSwitch& s) {
    if (!in_grid(game, s.column, s.row)) return false;
    const Tile t = game.tiles[cell_index(game, s.column, s.row)];
    return t.kind == TileKind::Switch && t.data == 1;
}

std::uint32_t targets_standing(const Game& game) { return mode_as<LevelState>(game) ? targets_left(game) : 0; }

std::vector<Position> echo_trail(const Game& game, const Enemy& enemy) {
    return echo_trail(game, enemy, loaded_enemies(campaign_data()));
}

std::vector<Position> echo_trail(const Game& game, const Enemy& enemy, std::span<const EnemyDef> defs) {
    const auto* level = mode_as<LevelState>(game);
    if (!level || enemy.kind >= defs.size()) return {};
    const EnemyDef& def = defs[enemy.kind];
    // The leader the echo itself follows, so the marks lie on its own path.
    const std::optional<std::uint8_t> leader = echo_leader(game.players, enemy);
    // The last test bounds the index into level->histories to 0 through 3.
    if (def.cerebro != EnemyBrain::Copia || enemy.state != 0 || !leader || *leader > 3) return {};
    const std::uint8_t followed = *leader;
    const std::vector<Position>& history = level->histories[followed];
    const std::size_t len = history.size();
    const std::size_t d = def.atraso;
    if (d + 12 >= len) return {};
    std::vector<Position> trail;
    // With atraso 10 and 50 steps of history, back takes 22, 34 and 46, giving entries 27, 15 and
    // 3; 58 is beyond the history.
    for (std::size_t back = d + 12; back <= d + 48 && back < len; back += 12) trail.push_back(history[len - 1 - back]);
    return trail;
}

}  // namespace kestrova::core

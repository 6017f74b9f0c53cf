/*
 * Creates a live enemy from a kind number and a cell. spawn_enemy checks the kind and the enemy
 * limit, takes the next serial number as id, asks first_state how the kind's brain begins and
 * appends the result to the level's list. The id also spreads the first timers, so enemies created
 * in a row do not act in the same step.
 */
#include "core/campaign/enemies/enemy_spawn.hpp"

#include "core/campaign/enemies/enemy_run.hpp"

namespace kestrova::core {

namespace {

struct FirstState {
    EnemyState state = EnemyState::Roaming;
    std::uint16_t timer = 0;
};

// Kinds that arrive together are staggered by their id.
FirstState first_state(const EnemyDef& def, std::uint16_t id) {
    // Cycles through 0 to 3. For CaiDoTeto with recarga 100, ids 4, 5, 6 and 7 start with timers
    // 100, 120, 140 and 160.
    const auto t = static_cast<std::uint16_t>(id % 4);
    const auto sum = [](std::uint32_t a, std::uint32_t b) { return static_cast<std::uint16_t>(a + b); };
    switch (def.cerebro) {
        case EnemyBrain::Sobrevoa:
            // With escalda at 0 the timer starts at 0 and there is no stagger.
            return {EnemyState::Roaming,
                    def.escalda != 0 ? sum(20u * t, def.recarga / 2u) : std::uint16_t{0}};
        case EnemyBrain::Bombardeia:
            return {EnemyState::Roaming, static_cast<std::uint16_t>(def.recarga / 2)};
        case EnemyBrain::CaiDoTeto:
            return {EnemyState::Hidden, sum(20u * t, def.recarga)};
        case EnemyBrain::Atravessa:
            return {EnemyState::Roaming, sum(30u * t, def.recarga)};
        case EnemyBrain::Nada:
            return {EnemyState::Submerged, sum(15u * t, 30)};
        case EnemyBrain::Salta:
            return {EnemyState::Roaming, sum(10u * t, def.pausa_passos)};
        case EnemyBrain::Imita:
            return {EnemyState::Asleep, 0};
        case EnemyBrain::Copia:
            return {EnemyState::EchoWaiting, 0};
        case EnemyBrain::Gera:
            return {EnemyState::Roaming, def.recarga};
        default:
            return {};
    }
}

}  // namespace

// Waves still pending reserve their places: 20 enemies and a pending wave of 4 already fill a
// limit of 24. A wave left in the list while its enemies are spawned would be counted twice.
std::size_t enemies_counted(const LevelState& level) {
    std::size_t n = level.enemies.size();
    for (const PendingWave& w : level.pending_waves) n += w.spawns.size();
    return n;
}

bool spawn_enemy(Game& game, std::uint8_t kind, std::int32_t col, std::int32_t row, Dir facing,
                 std::optional<std::uint16_t> nest) {
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    // Also the way out when there is no campaign match, since the definitions are then empty.
    if (kind >= defs.size()) return false;
    const EnemyDef& def = defs[kind];
    const std::optional<std::uint8_t> leader = nearest_player(game.players, col, row);
    auto* level = mode_as<LevelState>(game);
    if (!level || enemies_counted(*level) >= kMaxEnemies) return false;
    // Taken only after the refusals, so a failed spawn uses up no id.
    const std::uint16_t id = level->enemy_serial++;
    const FirstState first = first_state(def, id);
    Enemy e;
    e.parent = nest;
    e.x = cell_centre(col);
    e.y = cell_centre(row);
    e.target_col = col;
    e.target_row = row;
    e.id = id;
    e.timer = first.timer;
    // Ties the copying enemy to the standing player nearest its cell; with nobody standing, link
    // keeps its default.
    if (def.cerebro == EnemyBrain::Copia && leader) e.link = static_cast<std::int16_t>(*leader);
    e.dir = facing;
    e.state = code(first.state);
    e.kind = kind;
    e.lives = def.vida;
    // May move the list in memory, so references to other enemies must not be used after a spawn.
    level->enemies.push_back(e);
    return true;
}

}  // namespace kestrova::core

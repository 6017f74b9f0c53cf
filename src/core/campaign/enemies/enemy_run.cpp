/*
 * Moves a campaign match's enemies on by one step each and answers the questions their movement
 * asks: which cells a brain may enter, which way to wander, how fast to go and which player is
 * nearest. step_enemies drives it: an enemy with a definition has its timers counted down, boards
 * a cart or goes through enemy_state_step, and then lays grease and takes heat in the cell where
 * that left it. The enemies live in the match's LevelState and are reached by index, because
 * spawn_enemy appends to the same list. What happened is reported through game.events.
 */
#include "core/campaign/enemies/enemy_run.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/campaign/enemies/enemy_brains.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/timers.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kRideSteps = 900;
// In position units of 1/256 cell, so a cart counts as within reach when it is less than half a
// cell away on both axes.
constexpr std::int32_t kBoardReach = 127;

bool open_ground(TileKind k) {
    return k == TileKind::Floor || k == TileKind::ItemTile || k == TileKind::Gold;
}

// Unlike walkers, these brains may also cross burning cells and crates.
bool flyer_ground(TileKind k) { return is_burning(k) || open_ground(k) || k == TileKind::Crate; }

// Adds one position per player to the history with the same index and drops the oldest from the
// front, so a history holds at most kHistoryLength entries with the newest at the back. Must run
// once per step, or an entry no longer stands for one step.
void record_histories(Game& game, LevelState& level) {
    const std::size_t n = std::min<std::size_t>(game.players.size(), level.histories.size());
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<Position>& h = level.histories[k];
        h.push_back({game.players[k].x, game.players[k].y});
        if (h.size() > kHistoryLength)
            h.erase(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(h.size() - kHistoryLength));
    }
}

// A stowaway climbs onto the first moving cart within reach.
bool board_cart(Game& game, Enemy& e) {
    const auto board_from = [&](TrickState& state) {
        auto* ramal = std::get_if<trick_state::Ramal>(&state);
        if (!ramal) return false;
        for (std::size_t i = 0; i < ramal->trolleys.size(); ++i) {
            const Trolley& t = ramal->trolleys[i];
            // A cart that is waiting or stopped is passed over, so the rider boards only one that
            // is under way.
            if (t.wait != 0 || t.stopped) continue;
            if (std::abs(t.x - e.x) > kBoardReach || std::abs(t.y - e.y) > kBoardReach) continue;
            e.state = code(EnemyState::Riding);
            // While riding, link is the cart's index in the trolley list; for other enemies the
            // same field holds a player slot.
            e.link = static_cast<std::int16_t>(i);
            e.dir = t.dir;
            e.timer = kRideSteps;
            e.x = t.x;
            e.y = t.y;
            game.events.push_back(ev::StowawayBoarded{cell_of(e.x), cell_of(e.y)});
            return true;
        }
        return false;
    };
    if (board_from(game.trick_state)) return true;
    // The second trick's state is looked at only when the match has a second trick and the first
    // gave no cart.
    return game.second_trick && board_from(game.second_trick_state);
}

// Greases the enemy's cell. A cell that already has grease, whoever laid it, is only prolonged: no
// second entry, no event, and the patch keeps its owner.
void lay_grease(Game& game, LevelState& level, const Enemy& e, const EnemyDef& def) {
    const GridCell c = enemy_cell(e);
    for (GreaseCell& g : level.grease)
        if (g.cell == c) {
            g.steps = std::max(g.steps, def.rastro);
            return;
        }
    level.grease.push_back({c, def.rastro, e.id});
    // At least one patch is kept, otherwise a rastro_max of 0 would erase the one just laid.
    const std::size_t keep = std::max<std::size_t>(def.rastro_max, 1);
    for (;;) {
        const std::size_t own = static_cast<std::size_t>(std::count_if(
            level.grease.begin(), level.grease.end(), [&](const GreaseCell& g) { return g.enemy == e.id; }));
        if (own <= keep) break;
        // The list is in laying order, so the first match is this enemy's oldest patch. With
        // rastro_max 3, laying a fourth removes the first.
        level.grease.erase(std::find_if(level.grease.begin(), level.grease.end(),
                                        [&](const GreaseCell& g) { return g.enemy == e.id; }));
    }
    game.events.push_back(ev::GreaseLaid{c.col, c.row});
}

void take_heat(Game& game, Enemy& e, const EnemyDef& def) {
    const std::uint16_t before = e.hot;
    tick_down(e.hot);
    const GridCell c = enemy_cell(e);
    if (trick_cell(game, c.col, c.row).tag != TrickTag::Vent) return;
    // The event marks the start of a heating, not every step on the vent. A value of 0 or 1 before
    // the countdown means the heat is out by now; a higher one means the enemy is still hot and is
    // only topped up.
    if (before < 2) game.events.push_back(ev::EnemyHeated{c.col, c.row});
    e.hot = def.quente;
}

}  // namespace

std::span<const EnemyDef> match_enemy_defs(const Game& game) {
    if (game.mode != Mode::Campaign) return {};
    const auto defs = enemy_defs(campaign_data());
    return defs ? *defs : std::span<const EnemyDef>{};
}

bool mimic_asleep_on(const Game& game, std::int32_t col, std::int32_t row) {
    const auto* level = mode_as<LevelState>(game);
    if (game.mode != Mode::Campaign || !level) return false;
    return std::any_of(level->enemies.begin(), level->enemies.end(), [&](const Enemy& e) {
        return e.state == code(EnemyState::Asleep) && cell_of(e.x) == col && cell_of(e.y) == row;
    });
}

bool enemy_can_enter(const Game& game, bool keep_off_dynamite, EnemyBrain brain, std::int32_t col,
                     std::int32_t row) {
    // Must come first: the tile lookup below needs a cell inside the grid.
    if (!in_grid(game, col, row)) return false;
    const TileKind kind = game.tiles[cell_index(game, col, row)].kind;
    if (brain == EnemyBrain::Sobrevoa || brain == EnemyBrain::Atravessa) {
        if (!flyer_ground(kind)) return false;
        if (keep_off_dynamite && bomb_at(game, col, row)) return false;
    } else {
        if (!open_ground(kind) || bomb_at(game, col, row)) return false;
    }
    if (game.mode == Mode::Campaign && (boss_body_on(game, col, row) || mimic_asleep_on(game, col, row)))
        return false;
    // Water is an extra demand for this brain, on top of the open, bomb-free ground already
    // checked above.
    if (brain == EnemyBrain::Nada) return trick_cell(game, col, row).tag == TrickTag::Water;
    return true;
}

// Picks among ahead, the two sides and back, in that order of preference. Random numbers are drawn
// only when there is a choice to weigh, and the number of draws shifts the match's random sequence
// for everything after it.
std::optional<Dir> wander_direction(Game& game, bool keep_off_dynamite, EnemyBrain brain, const Enemy& enemy,
                                    std::uint32_t keep) {
    const GridCell c = enemy_cell(enemy);
    const auto open = [&](Dir d) {
        return enemy_can_enter(game, keep_off_dynamite, brain, c.col + dir_dx(d), c.row + dir_dy(d));
    };
    const Dir d = enemy.dir;
    const Dir first = dir_is_vertical(d) ? Dir::Left : Dir::Up;
    const Dir second = dir_is_vertical(d) ? Dir::Right : Dir::Down;
    std::array<Dir, 2> sides{};
    std::size_t n = 0;
    if (open(first)) sides[n++] = first;
    if (open(second)) sides[n++] = second;
    if (open(d)) {
        if (n == 0) return d;
        // With keep 70, a draw ending in 69 goes straight on and one ending in 70 turns off; a
        // keep of 100 or more never turns while ahead is open.
        if (next_random(game) % 100 < keep) return d;
        return sides[next_random(game) % n];
    }
    if (n == 0) {
        const Dir back = dir_reverse(d);
        return open(back) ? std::optional<Dir>(back) : std::nullopt;
    }
    return sides[next_random(game) % n];
}

std::int32_t enemy_speed(const Enemy& enemy, const EnemyDef& def) {
    std::int32_t s = def.velocidade;
    switch (static_cast<EnemyState>(enemy.state)) {
        case EnemyState::Charging:
        case EnemyState::Fleeing:
        case EnemyState::Chasing:
            s = def.velocidade_ataque.value_or(def.velocidade);
            break;
        case EnemyState::Submerged:
            s = def.velocidade;
            break;
        case EnemyState::Roaming:
            if (def.cerebro == EnemyBrain::Caca) {
                // One speed unit is gained per rampa steps of age, and a rampa of 0 means no gain.
                // With velocidade 8, rampa 600 and velocidade_max 10, age 600 gives 9 and age 1800
                // would give 11 but is held at 10. The inner max keeps a low velocidade_max from
                // slowing the enemy below its base speed.
                const std::int64_t ramp = def.rampa == 0 ? 0 : enemy.age / def.rampa;
                s = static_cast<std::int32_t>(std::min<std::int64_t>(
                    std::int64_t{def.velocidade} + ramp, std::max(def.velocidade, def.velocidade_max)));
            } else if (enemy.lives < def.vida && def.velocidade_ferido) {
                s = *def.velocidade_ferido;
            }
            break;
        default:
            break;
    }
    // Heat comes last, so it also lifts a speed beyond the ramp's cap. The division rounds down: 5
    // becomes 7.
    if (enemy.hot != 0) s = s * 3 / 2;
    return s;
}

StandingPlayers standing_players(std::span<const Player> players) {
    StandingPlayers out;
    for (std::size_t s = 0; s < players.size() && out.count < out.list.size(); ++s) {
        const Player& p = players[s];
        if (p.alive && !p.downed())
            out.list[out.count++] = {static_cast<std::uint8_t>(s), {cell_of(p.x), cell_of(p.y)}};
    }
    return out;
}

std::optional<std::uint8_t> nearest_player(std::span<const Player> players, std::int32_t col,
                                           std::int32_t row) {
    std::optional<std::uint8_t> best;
    std::int64_t best_d = 0;
    for (const StandingPlayer& p : standing_players(players)) {
        const std::int64_t d =
            std::abs(std::int64_t{p.cell.col} - col) + std::abs(std::int64_t{p.cell.row} - row);
        // The strict comparison leaves a tie with the earlier, lower slot.
        if (!best || d < best_d) best = p.slot, best_d = d;
    }
    return best;
}

void step_enemies(Game& game) {
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    auto* level = mode_as<LevelState>(game);
    if (!level || defs.empty()) return;
    // Histories are recorded only while an enemy with the copying brain exists, and before any
    // enemy moves, so all of them read the same state of the players.
    if (std::any_of(level->enemies.begin(), level->enemies.end(), [&](const Enemy& e) {
            const EnemyDef* def = def_of(defs, e);
            return def && def->cerebro == EnemyBrain::Copia;
        }))
        record_histories(game, *level);

    for (std::size_t i = 0; i < level->enemies.size(); ++i) {
        if (!def_of(defs, level->enemies[i])) continue;
        const EnemyDef& def = defs[level->enemies[i].kind];
        {
            Enemy& e = level->enemies[i];
            ++e.age;
            // Kept from before the countdown: a value of 0 or 1 here means the timer is out in
            // this step, which is what enemy_state_step is told.
            const std::uint16_t timer_before = e.timer, cooldown_before = e.cooldown;
            tick_down(e.timer);
            tick_down(e.hurt);
            tick_down(e.cooldown);
            const bool may_board =
                def.carona && cooldown_before < 2 &&
                (e.state == code(EnemyState::Roaming) || e.state == code(EnemyState::Resting));
            // Boarding takes the place of the state step, so an enemy that has just climbed on
            // does nothing else this turn.
            if (!(may_board && board_cart(game, e))) enemy_state_step(game, i, def, timer_before <= 1);
        }
        // Looked up again because the state step may have grown the list, which would leave the
        // earlier reference dangling. Index i must still name the same enemy after that call.
        Enemy& e = level->enemies[i];
        if (def.rastro > 0) lay_grease(game, *level, e, def);
        if (def.quente > 0) take_heat(game, e, def);
    }
    step_nests(game);
}

}  // namespace kestrova::core

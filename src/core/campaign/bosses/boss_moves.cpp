/*
 * Turns a boss's health into a stage, the stage and cycle position into a named move, and that
 * move into the first phase to play. start_next_move ties these together: it updates the stage and
 * cycle first, because current_move reads the cycle, and then sets up what the move needs, such as
 * a target or rock shadows. The two cell pickers shuffle with the match's generator, so changing
 * their candidates or the order of calls changes the random numbers drawn later in the match.
 */
#include "core/campaign/bosses/boss_moves.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/tricks/britagem.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kFallbackPause = 30;
constexpr std::uint16_t kChargeAimSteps = 240;

// Looser than player_standing: it does not ask whether the miner is touchable, so a miner that a
// move could not strike may still be aimed at.
bool targetable(const Player& p) { return p.alive && !p.downed() && p.protect_timer == 0; }

}  // namespace

std::uint32_t health_percent(const BossState& boss) {
    // Rounds down: 2 of 3 hp gives 66, so a stage with `vida_ate` 66 already applies.
    return std::uint32_t{boss.hp} * 100 / std::max<std::uint32_t>(boss.hp_max, 1);
}

std::uint8_t stage_for_health(const BossState& boss, const BossSpec& def) {
    const std::uint32_t pct = health_percent(boss);
    std::uint8_t found = 0;
    // The scan goes on to the end and the last match wins. With limits 100, 60 and 30, a health of
    // 45 % matches the first two and gives stage 1. The bound of 256 keeps the index within 8
    // bits.
    for (std::size_t i = 0; i < def.etapa.size() && i < 256; ++i)
        if (def.etapa[i].vida_ate >= pct) found = static_cast<std::uint8_t>(i);
    return found;
}

const std::string* current_move_name(const BossState& boss, const BossSpec& def) {
    const std::uint8_t s = stage_for_health(boss, def);
    if (s >= def.etapa.size()) return nullptr;
    const std::vector<std::string>& cycle = def.etapa[s].ciclo;
    // The cycle position keeps growing and is wrapped only when read: position 5 in a cycle of 3
    // names gives index 2.
    return cycle.empty() ? nullptr : &cycle[boss.cycle % cycle.size()];
}

const MoveDef* current_move(const BossState& boss, const BossSpec& def) {
    const std::string* name = current_move_name(boss, def);
    if (!name) return nullptr;
    const auto at = def.moves.find(*name);
    return at == def.moves.end() ? nullptr : &at->second;
}

const MoveDef* first_cycle_move(const BossSpec& def, std::uint8_t stage, MoveKind kind) {
    if (stage >= def.etapa.size()) return nullptr;
    for (const std::string& name : def.etapa[stage].ciclo) {
        const auto at = def.moves.find(name);
        if (at != def.moves.end() && move_kind(at->second) == kind) return &at->second;
    }
    return nullptr;
}

BossPhase start_next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty, bool first) {
    const std::uint8_t s = stage_for_health(boss, def);
    // Within the same stage the cycle moves on one name, except for the first move. A new stage
    // starts its own cycle from the first name and restarts the step count that boss_step
    // advances.
    if (s == boss.stage) {
        if (!first) boss.cycle = static_cast<std::uint8_t>(boss.cycle + 1);
    } else {
        boss.stage = s;
        boss.cycle = 0;
        boss.stage_steps = 0;
        game.events.push_back(ev::BossStage{s});
    }
    const MoveDef* move = current_move(boss, def);
    if (!move) return phase_of(BossPhaseKind::Pause, kFallbackPause);
    if (std::get_if<move::Investida>(move)) {
        BossPhase p = phase_of(BossPhaseKind::Aim, kChargeAimSteps);
        // The target is chosen as the aim begins and stored in the phase as a slot.
        p.target = charge_target(game, boss);
        return p;
    }
    if (const auto* m = std::get_if<move::Atordoada>(move)) {
        game.events.push_back(ev::BossExposed{});
        BossPhase p = phase_of(BossPhaseKind::Stunned, m->duracao, m->duracao);
        // The rear is taken from the facing at the start of the stun and kept in the phase.
        p.rear = dir_reverse(boss.facing);
        return p;
    }
    if (const auto* m = std::get_if<move::Chuva>(move)) {
        // The shadows are fixed when the warning starts and stay in the record; hit_boss_at clears
        // them if the boss dies first.
        boss.cells = rain_cells(game, boss, m->sombras);
        game.events.push_back(ev::BossAlert{});
        return phase_of(BossPhaseKind::Rain, m->aviso, m->aviso);
    }
    if (const auto* m = std::get_if<move::Invocar>(move)) {
        game.events.push_back(ev::BossAlert{});
        return phase_of(BossPhaseKind::Summon, m->aviso, m->aviso);
    }
    // Of the moves begun here, only the pause is scaled by difficulty; the stun and the warnings
    // keep their written lengths. A written length of 0 becomes 1 step.
    if (const auto* m = std::get_if<move::Pausa>(move))
        return phase_of(BossPhaseKind::Pause,
                        std::max<std::uint16_t>(scale_by_difficulty(m->duracao, difficulty), 1));
    return phase_of(BossPhaseKind::Pause, kFallbackPause);
}

std::uint16_t scale_by_difficulty(std::uint16_t steps, Difficulty difficulty) {
    const std::uint32_t d = steps;
    std::uint32_t v = d;
    if (difficulty == Difficulty::Easy) v = d + d / 4;
    // Worked in 32 bits with whole-number division: 100 steps become 85 on Hard and 125 on Easy.
    // On Easy 60000 would give 75000, which is held to 65535.
    if (difficulty == Difficulty::Hard) v = d - 15 * d / 100;
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(v, std::numeric_limits<std::uint16_t>::max()));
}

std::uint8_t charge_target(const Game& game, const BossState& boss) {
    std::optional<std::uint8_t> best;
    std::int64_t best_d = 0;
    for (const Player& p : game.players) {
        if (!targetable(p)) continue;
        const std::int64_t d = std::abs(std::int64_t{p.x} - boss.x) + std::abs(std::int64_t{p.y} - boss.y);
        // The strict comparison keeps the earlier player on a tie.
        if (!best || d < best_d) {
            best = p.slot;
            best_d = d;
        }
    }
    return best.value_or(0);
}

std::vector<GridCell> rain_cells(Game& game, const BossState& boss, std::uint8_t count) {
    std::vector<GridCell> candidates;
    if (game.width < 3 || game.height < 3) return candidates;
    const BodyRect body = body_rect(boss);
    for (std::int32_t r = 1; r <= game.height - 2; ++r)
        for (std::int32_t c = 1; c <= game.width - 2; ++c)
            if (game.tiles[cell_index(game, c, r)].kind == TileKind::Floor && !body.contains(c, r))
                candidates.push_back({c, r});
    // With fewer than two cells there is nothing to shuffle, and for an empty list size() - 1
    // would wrap to a huge index.
    if (candidates.size() >= 2)
        for (std::size_t j = candidates.size() - 1; j >= 1; --j)
            std::swap(candidates[j], candidates[next_random(game) % (j + 1)]);
    const auto player_on = [&](GridCell cell) {
        return std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
            return targetable(p) && cell_of(p.x) == cell.col && cell_of(p.y) == cell.row;
        });
    };
    // Done after the shuffle and stable, so both the players' cells and the others keep their
    // random order.
    std::stable_partition(candidates.begin(), candidates.end(), player_on);

    std::vector<GridCell> taken;
    const auto is_taken = [&](GridCell c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); };
    const auto has_free_neighbour = [&](GridCell cell) {
        for (const Dir d : kAllDirs) {
            const GridCell n{cell.col + dir_dx(d), cell.row + dir_dy(d)};
            if (!in_grid(game, n.col, n.row)) continue;
            const TileKind k = game.tiles[cell_index(game, n.col, n.row)].kind;
            if ((k == TileKind::Floor || k == TileKind::ItemTile) && !body.contains(n.col, n.row) && !is_taken(n))
                return true;
        }
        return false;
    };
    for (const GridCell cell : candidates) {
        if (taken.size() >= count) break;
        taken.push_back(cell);
        // Every taken cell is checked again, not just the new one, because the new cell may be the
        // last free neighbour of an earlier one. If A's only free neighbour is B and A is taken, B
        // is dropped. The result can therefore hold fewer than `count` cells.
        if (!std::all_of(taken.begin(), taken.end(), has_free_neighbour)) taken.pop_back();
    }
    return taken;
}

std::vector<GridCell> marked_strike_cells(Game& game, const BossState& boss, std::uint8_t count,
                                          std::span<const GridCell> targets, bool belts_next) {
    std::vector<GridCell> candidates;
    if (game.width < 3 || game.height < 3) return candidates;
    const BodyRect body = body_rect(boss);
    for (std::int32_t r = 1; r <= game.height - 2; ++r)
        for (std::int32_t c = 1; c <= game.width - 2; ++c) {
            const std::size_t i = cell_index(game, c, r);
            if (game.tiles[i].kind != TileKind::Floor || body.contains(c, r) || bomb_at(game, c, r) ||
                game.flames[i].timer != 0)
                continue;
            candidates.push_back({c, r});
        }
    for (std::size_t k = candidates.size(); k >= 2; --k)
        std::swap(candidates[k - 1], candidates[next_random(game) % k]);
    const bool reversed = belts_reversed(game);
    const auto rank = [&](GridCell c) {
        // A target only moves a cell forward among the candidates; a target on the border, under
        // the body, or holding a bomb or fire was left out above and is not marked.
        if (std::find(targets.begin(), targets.end(), c) != targets.end()) return 0;
        if (belts_next && trick_cell_code(game, c.col, c.row, reversed) != kNoBelt) return 1;
        return 2;
    };
    // The sort must be stable, or the random order among cells of equal rank would be lost.
    std::stable_sort(candidates.begin(), candidates.end(), [&](GridCell a, GridCell b) { return rank(a) < rank(b); });

    std::vector<GridCell> taken;
    const auto is_taken = [&](GridCell c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); };
    const auto has_way_out = [&](GridCell cell) {
        for (const Dir d : kAllDirs) {
            const GridCell n{cell.col + dir_dx(d), cell.row + dir_dy(d)};
            // Any tile a miner can walk on counts as a way out, where rain_cells accepts only
            // floor and item tiles.
            if (in_grid(game, n.col, n.row) && passable_for_miner(game.tiles[cell_index(game, n.col, n.row)].kind) &&
                !body.contains(n.col, n.row) && !is_taken(n))
                return true;
        }
        return false;
    };
    for (const GridCell cell : candidates) {
        if (taken.size() >= count) break;
        taken.push_back(cell);
        // The newest cell is dropped if it closes the last way out of any kept cell, itself
        // included, and the search goes on with the next candidate.
        if (!std::all_of(taken.begin(), taken.end(), has_way_out)) taken.pop_back();
    }
    return taken;
}

}  // namespace kestrova::core

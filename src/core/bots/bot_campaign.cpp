/*
 * Answers the bots' questions about a campaign match by reading the level state or asking the
 * brain of the current boss. The functions take the game as const and keep no state between calls,
 * so their order does not matter. Lists go into storage the caller owns: hazards are merged into a
 * BotHazards, and cells are written to a span with their count returned.
 */
#include "core/bots/bot_campaign.hpp"

#include <algorithm>

#include "core/bots/bot_hazards.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/campaign/enemies/enemy_threats.hpp"
#include "core/game/campaign_hooks.hpp"

namespace kestrova::core {

const BossState* live_boss(const Game& game) {
    const auto* level = mode_as<LevelState>(game);
    if (!level || !level->boss) return nullptr;
    // A dying boss counts as none, but one still in its intro counts as live; bot_decide relies on
    // this when it considers bombs on dangerous cells.
    if (level->boss->phase.kind == BossPhaseKind::Dying) return nullptr;
    return &*level->boss;
}

bool live_boss_covers(const Game& game, std::int32_t col, std::int32_t row) {
    return boss_body_on(game, col, row);
}

void add_boss_hazards(const Game& game, std::uint8_t, BotHazards& hazards) {
    const BossInPlay b = boss_in_play(game);
    if (!b || b.boss->phase.kind == BossPhaseKind::Dying) return;
    std::vector<BossHazard> found;
    b.brain->add_bot_hazards(game, *b.boss, found);
    for (const BossHazard& h : found) {
        // Times are signed here but unsigned in the merge, so an interval already over or reversed
        // is dropped and a negative start becomes 0: -5 to 10 is merged as 0 to 10, where a bare
        // cast would turn -5 into 4294967291.
        if (h.until < 0 || h.until < h.from) continue;
        hazards.merge(h.col, h.row, static_cast<std::uint32_t>(std::max(h.from, 0)),
                      static_cast<std::uint32_t>(h.until));
    }
}

std::optional<BotHint> boss_bot_hint(const Game& game, std::uint8_t slot) { return bot_hint_for(game, slot); }

std::int32_t boss_bomb_score_extra(const Game& game, std::int32_t col, std::int32_t row) {
    const BossInPlay b = boss_fighting(game);
    return b ? b.brain->belt_bomb_score(game, *b.boss, *b.def, col, row) : 0;
}

std::int32_t boss_hazard_value(const Game& game, std::int32_t col, std::int32_t row, std::uint32_t arrival) {
    return rail_bomb_score_at(game, col, row, arrival);
}

std::int32_t boss_bomb_score_bonus(const Game& game, const BlastView& blast) {
    // Gated by boss_in_play, not boss_fighting as in boss_bomb_score_extra, so the two need not
    // start and stop counting together.
    const BossInPlay b = boss_in_play(game);
    if (!b) return 0;
    return b.brain->blast_bonus(game, *b.boss, *b.def, std::span<const GridCell>(blast.begin(), blast.size()));
}

bool boss_values_bombs(const Game& game) { return static_cast<bool>(boss_fighting(game)); }
bool slowing_cell(const Game& game, std::int32_t col, std::int32_t row) {
    const auto* level = mode_as<LevelState>(game);
    return level && std::any_of(level->grease.begin(), level->grease.end(), [&](const GreaseCell& g) {
               return g.cell == GridCell{col, row};
           });
}

std::size_t open_exits(const Game& game, std::uint8_t slot, std::span<GridCell> out) {
    const std::vector<GridCell> cells = campaign_goal_cells(game, slot);
    // Exits beyond the caller's room are dropped from the end: 20 cells into a span of 16 keep the
    // first 16.
    const std::size_t n = std::min(cells.size(), out.size());
    std::copy_n(cells.begin(), n, out.begin());
    return n;
}

std::array<std::optional<GridCell>, 4> rescue_points(const Game& game) {
    std::array<std::optional<GridCell>, 4> out{};
    const auto* level = mode_as<LevelState>(game);
    if (!level) return out;
    // An unarmed mark leaves its entry empty rather than closing the gap, so callers must test
    // each one.
    for (std::size_t s = 0; s < out.size(); ++s)
        if (level->revive_marks[s].armed)
            out[s] = GridCell{level->revive_marks[s].x, level->revive_marks[s].y};
    return out;
}

std::size_t hostile_cells(const Game& game, std::span<GridCell> out) {
    // Enemies fill the span first and the boss gets what is left: with room for 8, 6 enemy cells
    // and 3 boss targets, 2 targets fit and 8 is returned.
    std::size_t n = enemy_threat_cells(game, out);
    const BossInPlay b = boss_fighting(game);
    if (!b || n >= out.size()) return n;
    std::vector<GridCell> targets;
    b.brain->add_bot_targets(game, *b.boss, targets);
    for (const GridCell c : targets) {
        if (n >= out.size()) break;
        out[n++] = c;
    }
    return n;
}

std::optional<GridCell> locomotive_follow(const Game& game, const Bomb& bomb, std::uint32_t eta) {
    const BossInPlay b = boss_fighting(game);
    // Only this boss kind can carry a bomb off; for the others the bomb is reported as not taken.
    if (!b || b.boss->kind != BossKind::MariaFumaca) return std::nullopt;
    return train_takes_bomb(game, *b.boss, bomb, eta);
}

}  // namespace kestrova::core

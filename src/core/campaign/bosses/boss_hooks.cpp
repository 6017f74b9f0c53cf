// The boss's answers to the hooks the step, the tricks and the enemies
// declare: the cells under its body, the blasts it hears and takes, prop
// collapses and rebuilds, and the vents' clock of its arena.
#include "core/game/campaign_hooks.hpp"

#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/enemies/enemy_hits.hpp"
#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {

namespace {

// Runs `f` on the record taken out of the match state, then puts it back.
template <typename F>
void with_boss_out(Game& game, F&& f) {
    const BossInPlay b = boss_in_play(game);
    if (!b) return;
    auto& level = std::get<LevelState>(game.mode_state);
    const Difficulty difficulty = level.difficulty;
    BossSlot taken = std::move(level.boss);
    f(*taken, *b.def, *b.brain, difficulty);
    if (game.mode != Mode::Campaign) return;
    if (auto* back = mode_as<LevelState>(game)) back->boss = std::move(taken);
}

}  // namespace

// Asked for every cell of every blast arm and walk: the record's kind is the
// definition's, so the stage need not be looked up.
bool boss_body_on(const Game& game, std::int32_t col, std::int32_t row) {
    if (game.mode != Mode::Campaign) return false;
    const auto* level = mode_as<LevelState>(game);
    if (!level || !level->boss || level->boss->phase.kind == BossPhaseKind::Dying) return false;
    return brain_of(level->boss->kind).covers(*level->boss, col, row);
}

void campaign_boss_hears(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner) {
    with_boss_out(game, [&](BossState& boss, const BossSpec& def, const Brain& brain, Difficulty) {
        brain.hear_blast(boss, def, col, row, owner);
    });
}

void campaign_boss_struck(Game& game, GridCell cell, std::uint8_t owner, std::uint8_t source) {
    with_boss_out(game, [&](BossState& boss, const BossSpec& def, const Brain&, Difficulty difficulty) {
        hit_boss_at(game, boss, def, difficulty, cell.col, cell.row, owner, source);
    });
}

std::uint8_t campaign_blast_kind(const Game& game, const Bomb& bomb) {
    if (bomb.barrel) return kHitBarrel;
    const BossInPlay b = boss_in_play(game);
    return b && b.brain->special_blast(game, *b.boss, bomb) ? kHitSpecial : kHitBlast;
}

void campaign_collapse_hits(Game& game, std::span<const GridCell> cells, std::uint8_t owner) {
    const BossInPlay b = boss_in_play(game);
    if (!b) return;
    if (const std::optional<GridCell> at = b.brain->collapse_hit(*b.boss, cells))
        hit_enemy_on_cell(game, *at, owner, kHitCollapse);
}

bool campaign_props_rebuild(const Game& game) {
    const BossInPlay b = boss_in_play(game);
    return b && b.brain->props_rebuild();
}

bool campaign_prop_blocked(const Game& game, std::int32_t col, std::int32_t row) {
    const BossInPlay b = boss_in_play(game);
    return b && b.brain->blocks_prop(*b.boss, col, row);
}

VentTiming vent_timing(const Game& game) {
    const BossInPlay b = boss_in_play(game);
    if (!b) return {};
    return b.brain->vent_timing_override(*b.boss, *b.def).value_or(VentTiming{});
}

}  // namespace kestrova::core

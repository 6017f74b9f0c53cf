/*
 * Runs a boss fight from its intro to its death, takes blast damage off the boss and lets its body
 * and moves strike the miners. boss_step moves the record out of the level, works on it by phase
 * and hands it to put_back, so lookups through boss_in_play find no boss in between. The phase
 * decides who acts: the intro counts down to the brain's first move, the brain then acts until
 * hit_boss_at turns the phase to Dying, and that countdown clears the level. The remaining
 * functions pass questions to the brain of the boss in play.
 */
#include "core/campaign/bosses/boss_fight.hpp"

#include <algorithm>
#include <vector>

#include "core/campaign/stages/level_party.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/campaign/stages/timers.hpp"
#include "core/game/deaths.hpp"
#include "core/game/player_turn.hpp"

namespace kestrova::core {

namespace {

// Steps of protection after a helmet breaks. boss_crush skips protected miners, so one still under
// the body on the next step is not struck at once without a helmet.
constexpr std::uint16_t kFightHelmetGrace = 120;

bool fighting(const BossPhase& phase) {
    return phase.kind != BossPhaseKind::Intro && phase.kind != BossPhaseKind::Dying;
}

// Puts the record back unless the match stopped being a campaign match
// while the brain ran; what the brain stored there is overwritten.
void put_back(Game& game, BossSlot&& boss) {
    if (game.mode != Mode::Campaign) return;
    // The level is looked up afresh, since the brain may have changed the mode state while it ran.
    if (auto* level = mode_as<LevelState>(game)) level->boss = std::move(boss);
}

}  // namespace

const BossSpec* current_boss_def(const Game& game) {
    const Stage* stage = level_stage(game);
    return stage && stage->boss ? &*stage->boss : nullptr;
}

// Sets all three pointers or none, which is why testing `boss` alone is enough. `boss` points into
// the level, so boss_step keeps only the definition and the brain once it moves the record out.
BossInPlay boss_in_play(const Game& game) {
    if (game.mode != Mode::Campaign) return {};
    const auto* level = mode_as<LevelState>(game);
    if (!level || !level->boss) return {};
    const BossSpec* def = current_boss_def(game);
    if (!def) return {};
    return {&*level->boss, def, &brain_of(def->cerebro)};
}

BossInPlay boss_fighting(const Game& game) {
    const BossInPlay b = boss_in_play(game);
    return b && fighting(b.boss->phase) ? b : BossInPlay{};
}

void boss_step(Game& game) {
    const BossInPlay in_play = boss_in_play(game);
    if (!in_play) return;
    const BossSpec& def = *in_play.def;
    const Brain& brain = *in_play.brain;
    auto& level = std::get<LevelState>(game.mode_state);
    const Difficulty difficulty = level.difficulty;
    BossSlot taken = std::move(level.boss);
    BossState& boss = *taken;

    // Both counters run in every phase, intro and dying included, before the phase is handled;
    // stage_steps stops at 65535 instead of wrapping to 0.
    tick_down(boss.invulnerable);
    if (boss.stage_steps < 65535) ++boss.stage_steps;
    BossPhase& phase = boss.phase;
    switch (phase.kind) {
        case BossPhaseKind::Intro:
            if (phase.ticks >= 2) {
                const std::uint16_t left = phase.ticks;
                brain.intro_step(game, boss, def, left);
                // The phase is rebuilt from the count read before intro_step, so a phase the brain
                // sets there is overwritten. From 150 ticks, intro_step runs for 150 down to 2 and
                // the next step begins the fight.
                boss.phase = BossPhase{BossPhaseKind::Intro, static_cast<std::uint16_t>(left - 1)};
            } else {
                game.events.push_back(ev::BossStage{0});
                boss.phase = brain.begin_fight(game, boss, def, difficulty);
            }
            break;
        case BossPhaseKind::Dying:
            if (phase.ticks >= 2) {
                --phase.ticks;
            } else {
                // Only an undecided level becomes cleared, so an outcome reached during the
                // countdown stands. The phase stays Dying at 0 ticks, and later steps come back
                // here and change nothing.
                if (auto* now = mode_as<LevelState>(game); now && now->outcome == kLevelUndecided) {
                    now->sample_taken = true;
                    now->outcome = kLevelCleared;
                }
                phase.ticks = 0;
            }
            break;
        default:
            brain.act(game, boss, def, difficulty);
            break;
    }
    put_back(game, std::move(taken));
}

void hit_boss_at(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty, std::int32_t col,
                 std::int32_t row, std::uint8_t owner, std::uint8_t source) {
    const Brain& brain = brain_of(def.cerebro);
    if (!brain.hurt_by(owner)) return;
    if (brain.absorbs_blast(game, boss, col, row)) return;
    const bool weak = brain.hurt_at(boss, def, col, row, source);
    if (boss.invulnerable > 0 || !weak) {
        // A hit off the weak spot is reported even while the boss is invulnerable; a hit on the
        // weak spot in that time passes silently.
        if (!weak) game.events.push_back(ev::BossImmune{col, row});
        return;
    }
    // Dying outlasts the invulnerable steps (180 against 90), so without this check a late blast
    // would restart the countdown and announce the death again.
    if (boss.hp == 0) return;
    brain.on_hit(game, boss, col, row);
    const std::uint8_t d = brain.damage(boss, source);
    // Compared before subtracting because hp is unsigned: hp 2 with damage 3 ends at 0 instead of
    // wrapping to 255.
    const bool survives = boss.hp > d;
    ++boss.hits;
    boss.hp = survives ? static_cast<std::uint8_t>(boss.hp - d) : 0;
    boss.invulnerable = kBossInvulnerableSteps;
    if (survives) {
        game.events.push_back(ev::BossHit{boss.hp, col, row});
        brain.on_hurt(game, boss, def, difficulty);
    } else {
        boss.phase = BossPhase{BossPhaseKind::Dying, kBossDyingSteps};
        boss.cells.clear();
        boss.hidden = false;
        boss.spot.reset();
        game.events.push_back(ev::BossDied{});
        brain.on_defeated(game, boss);
    }
    if (owner < game.players.size()) ++game.players[owner].stats.kills;
}

void boss_crush(Game& game) {
    const BossInPlay b = boss_fighting(game);
    if (!b || !b.brain->body_crushes()) return;
    const BossState& boss = *b.boss;
    // Positions are in 1/256 cell, so half a cell is 128: a width of 3 reaches 384 to each side.
    // The left and top bounds count as under the body, the right and bottom ones do not.
    const std::int64_t half_w = std::int64_t{boss.w} * 128, half_h = std::int64_t{boss.h} * 128;
    std::vector<std::uint8_t> under;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (!p.alive || p.downed() || p.protect_timer != 0 || !touchable(p)) continue;
        if (p.x >= boss.x - half_w && p.x < boss.x + half_w && p.y >= boss.y - half_h && p.y < boss.y + half_h)
            under.push_back(static_cast<std::uint8_t>(s));
    }
    // Miners are struck only after all have been checked, so one hit cannot change who counts as
    // under the body.
    for (const std::uint8_t s : under) {
        Player& p = game.players[s];
        if (p.helmet) {
            p.helmet = false;
            p.protect_timer = kFightHelmetGrace;
            game.events.push_back(ev::HelmetBroken{s});
        } else {
            hit_player(game, s, DeathCauseKind::BossMove, kEnemySlot);
        }
    }
}

bool player_standing(const Player& p) {
    return p.alive && !p.downed() && p.protect_timer == 0 && touchable(p);
}

void strike_players_on(Game& game, std::span<const GridCell> cells) {
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        Player& p = game.players[s];
        // Checked just before each strike, so a miner that an earlier hit put out of reach is
        // passed over.
        if (!player_standing(p)) continue;
        const GridCell at{cell_of(p.x), cell_of(p.y)};
        if (std::find(cells.begin(), cells.end(), at) == cells.end()) continue;
        if (p.helmet) {
            p.helmet = false;
            p.protect_timer = kFightHelmetGrace;
            game.events.push_back(ev::HelmetBroken{static_cast<std::uint8_t>(s)});
        } else {
            hit_player(game, static_cast<std::uint8_t>(s), DeathCauseKind::BossMove, kEnemySlot);
        }
    }
}

std::optional<BotHint> bot_hint_for(const Game& game, std::uint8_t slot) {
    const BossInPlay b = boss_fighting(game);
    return b ? b.brain->bot_hint(game, *b.boss, *b.def, slot) : std::nullopt;
}

std::int32_t rail_bomb_score_at(const Game& game, std::int32_t col, std::int32_t row, std::uint32_t steps) {
    const BossInPlay b = boss_fighting(game);
    return b ? b.brain->rail_bomb_score(game, *b.boss, *b.def, col, row, steps) : 0;
}

std::optional<WarningCells> boss_warning_cells(const Game& game) {
    const BossInPlay b = boss_in_play(game);
    if (!b) return std::nullopt;
    return b.brain->warning_cells(game, *b.boss);
}

}  // namespace kestrova::core

// The danger the campaign's enemies bring to the cells around a bot: their
// bodies and the cells ahead of them, charges, dynamite, rays, drops from the
// ceiling, lit barrels, echoes on a player's trail and the cells they are
// about to land on or strike. Times count from now, in steps.
#include <algorithm>
#include <cstdlib>

#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/campaign/enemies/enemy_hits.hpp"
#include "core/campaign/enemies/enemy_run.hpp"
#include "core/game/blast_cells.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint32_t kBodySteps = 24;
constexpr std::uint32_t kAheadSteps = 30;
constexpr std::uint32_t kChargeStep = 12;
constexpr std::int32_t kChargeCells = 7;
constexpr std::uint32_t kFuseDelay = 150;
constexpr std::uint32_t kBlastSpan = 36;
// Widens hazard windows at the end, and through before() also at the start, so a few steps of
// timing error still fall inside them.
constexpr std::uint32_t kSlack = 4;
constexpr std::uint32_t kLanding = 32;
constexpr std::uint32_t kShadowFall = 16;
constexpr std::int32_t kBarrelReach = 3;
constexpr std::uint8_t kBarrelRange = 3;
// The echo look-ahead samples 15 points, 6 steps apart, so it covers the next 90 steps. The hold
// of 8 exceeds the stride, so neighbouring windows overlap and leave no gap.
constexpr std::uint32_t kEchoStride = 6;
constexpr std::uint32_t kEchoLeads = 15;
constexpr std::uint32_t kEchoHold = 8;

// Clamps at zero because the times are unsigned: 20 gives 16, while 3 gives 0 instead of wrapping
// to a huge start time.
std::uint32_t before(std::uint32_t u) { return u > kSlack ? u - kSlack : 0; }

bool in_state(const Enemy& e, EnemyState s) { return e.state == code(s); }

void on_ray(const Game& game, const Enemy& e, const EnemyDef& def, std::uint32_t from, std::uint32_t until,
            BotHazards& h) {
    for (const RayCell& c : ray_cells(game, enemy_cell(e), e.dir, def.alcance, !def.reto))
        h.merge(c.col, c.row, from, until);
}

// Marks where the echo stands now and where it will be, by reading the linked player's recorded
// positions. The link must be 0 to 3, since it indexes the histories.
void echo_trail(const LevelState& level, const Enemy& e, const EnemyDef& def, BotHazards& h) {
    if (e.link < 0 || e.link > 3) return;
    const std::vector<Position>& history = level.histories[static_cast<std::size_t>(e.link)];
    // The newest position is at the back, so k counts entries into the past. A negative k lies in
    // the future and a k beyond the history was never recorded; both are skipped.
    const auto back = [&](std::int64_t k, std::uint32_t from, std::uint32_t until) {
        if (k < 0 || k >= static_cast<std::int64_t>(history.size())) return;
        const Position p = history[history.size() - 1 - static_cast<std::size_t>(k)];
        h.merge(cell_of(p.x), cell_of(p.y), from, until);
    };
    const std::int64_t d = def.atraso;
    back(d, 0, kEchoHold);
    for (std::uint32_t k = 0; k < kEchoLeads; ++k) {
        const std::uint32_t lead = kEchoStride * (k + 1);
        // Each step ahead brings the echo one entry closer to the newest. With atraso 60 and lead
        // 12 it reads entry 48, for steps 4 to 20. The min keeps the first window, at lead 6, from
        // starting below zero.
        back(d - lead, lead - std::min(lead, kEchoHold), lead + kEchoHold);
    }
}

}  // namespace

void add_enemy_hazards(const Game& game, std::uint8_t, BotHazards& h) {
    const auto* level = mode_as<LevelState>(game);
    if (!level) return;
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    for (const Enemy& e : level->enemies) {
        const EnemyDef* def = def_of(defs, e);
        const GridCell here = enemy_cell(e);
        const std::uint32_t t = e.timer;
        const bool posing = in_state(e, EnemyState::Asleep) || in_state(e, EnemyState::Waking);
        // An enemy with no definition counts as harmful even while posing. One with a nonzero
        // escalda harms by touch only while Scalding.
        if (!out_of_reach(e.state) &&
            (!def || in_state(e, EnemyState::Scalding) || (!posing && def->escalda == 0))) {
            h.merge(here.col, here.row, 0, kBodySteps);
            if (!def || def->cerebro != EnemyBrain::Torre)
                h.merge(here.col + dir_dx(e.dir), here.row + dir_dy(e.dir), 0, kAheadSteps);
            if (in_state(e, EnemyState::Warning) || in_state(e, EnemyState::Charging)) {
                for (std::int32_t k = 1; k <= kChargeCells; ++k) {
                    const std::int32_t c = here.col + dir_dx(e.dir) * k, r = here.row + dir_dy(e.dir) * k;
                    // The grid test must come first, as it guards the tile index. The first
                    // blocked cell ends the charge lane.
                    if (!in_grid(game, c, r) || !passable_for_miner(game.tiles[cell_index(game, c, r)].kind))
                        break;
                    // Farther cells stay dangerous longer: until step 42 for the first cell, 114
                    // for the seventh.
                    h.merge(c, r, 0, kAheadSteps + kChargeStep * static_cast<std::uint32_t>(k));
                }
            }
        }
        // Everything below reads the definition, so an enemy without one adds only its body and
        // lane.
        if (!def) continue;
        const GridCell target{e.target_col, e.target_row};
        if (def->cerebro == EnemyBrain::Bombardeia && in_state(e, EnemyState::Planting)) {
            const BlastCells blast =
                blast_cells(game, here.col, here.row, std::max<std::uint8_t>(def->fogo, 1), false);
            // The fuse starts once the planting timer runs out: with 20 steps left, the blast
            // cells are marked from 170 to 206.
            for (const GridCell c : blast) h.merge(c.col, c.row, t + kFuseDelay, t + kFuseDelay + kBlastSpan);
        }
        if (def->cerebro == EnemyBrain::Torre && in_state(e, EnemyState::Aiming))
            on_ray(game, e, *def, t, t + def->disparo + kSlack, h);
        if (def->cerebro == EnemyBrain::Torre && in_state(e, EnemyState::Firing))
            on_ray(game, e, *def, 0, t + kSlack, h);
        if (def->cerebro == EnemyBrain::CaiDoTeto &&
            (in_state(e, EnemyState::Shadow) || in_state(e, EnemyState::Falling))) {
            // A shadow still has its fall to come, so 10 steps left put the impact at 26 and the
            // window at 22 to 58.
            const std::uint32_t u = in_state(e, EnemyState::Shadow) ? t + kShadowFall : t;
            h.merge(here.col, here.row, before(u), u + kLanding);
        }
        if (def->acende) {
            for (std::int32_t r = here.row - kBarrelReach; r <= here.row + kBarrelReach; ++r)
                for (std::int32_t c = here.col - kBarrelReach; c <= here.col + kBarrelReach; ++c) {
                    // Cuts the square down to a diamond, dropping barrels more than 3 cells away
                    // counted along both axes.
                    if (std::abs(c - here.col) + std::abs(r - here.row) > kBarrelReach) continue;
                    if (tile_at(game, c, r).kind != TileKind::Barrel) continue;
                    for (const GridCell b : blast_cells(game, c, r, kBarrelRange, false))
                        h.merge(b.col, b.row, 0, kAheadSteps);
                }
        }
        if (def->cerebro == EnemyBrain::Copia && in_state(e, EnemyState::Roaming))
            echo_trail(*level, e, *def, h);
        if (in_state(e, EnemyState::JumpWarning) || in_state(e, EnemyState::Leaping))
            h.merge(target.col, target.row, before(t), t + kLanding);
        // The cell is closed from now, through the rest of the warning and the whole scald that
        // follows.
        if (in_state(e, EnemyState::CloudWarning)) h.merge(here.col, here.row, 0, t + def->escalda + kSlack);
        if (in_state(e, EnemyState::Scalding)) h.merge(here.col, here.row, 0, t + kSlack);
        if (in_state(e, EnemyState::Surfaced)) h.merge(target.col, target.row, 0, t + def->disparo + kSlack);
        if (in_state(e, EnemyState::Biting)) h.merge(target.col, target.row, 0, t + kSlack);
        if (in_state(e, EnemyState::Crouching)) {
            // The leap comes after the crouch, so its length is added to the timer before the
            // landing window is placed.
            const std::uint32_t u = t + def->salto;
            h.merge(target.col, target.row, before(u), u + kLanding);
        }
    }
}

}  // namespace kestrova::core

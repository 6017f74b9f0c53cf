// The enemies' places in the step: their own step, stranded enemies and
// grease before the bombs move, fire, contact and splits after the blasts,
// and blasts that stop at a sleeping mimic.
#include "core/campaign/enemies/enemy_hooks.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/campaign/enemies/enemy_fire.hpp"
#include "core/campaign/enemies/enemy_hits.hpp"
#include "core/campaign/enemies/enemy_run.hpp"
#include "core/campaign/enemies/enemy_stranded.hpp"
#include "core/campaign/stages/timers.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/deaths.hpp"
#include "core/game/player_turn.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kGreasedSteps = 60;
constexpr std::uint16_t kHelmetGrace = 120;
constexpr std::uint16_t kChildHurt = 40;
constexpr std::int32_t kTouch = 128;

bool on_grease(const LevelState& level, GridCell c) {
    return std::any_of(level.grease.begin(), level.grease.end(),
                       [&](const GreaseCell& g) { return g.cell == c; });
}

// Notes who stands on grease before the patches age, so a patch still slows a miner on its last
// step. A patch starting at 3 steps lasts through three calls: it is read at 3, 2 and 1, and
// erased on the third.
void age_grease(Game& game, LevelState& level) {
    std::array<bool, 4> greasy{};
    for (std::size_t s = 0; s < greasy.size() && s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        greasy[s] = p.alive && on_grease(level, {cell_of(p.x), cell_of(p.y)});
    }
    std::erase_if(level.grease, [&](GreaseCell& g) {
        const std::uint16_t before = g.steps;
        tick_down(g.steps);
        // Fire burns a patch away at once, whatever time it has left.
        const bool burning = in_grid(game, g.cell.col, g.cell.row) &&
                             game.flames[cell_index(game, g.cell.col, g.cell.row)].timer != 0;
        return before < 2 || burning;
    });
    for (std::size_t s = 0; s < greasy.size(); ++s) {
        // Standing on grease refills the count each step, so the slowing runs its 60 steps only
        // after the miner has left it.
        if (greasy[s])
            level.greased[s] = kGreasedSteps;
        else
            tick_down(level.greased[s]);
    }
}

bool may_be_touched(const Player& p) {
    return p.alive && !p.downed() && p.protect_timer == 0 && touchable(p);
}

// The miners the enemies touch or whose cells they strike, each once, in
// the order found.
void touched_miners(const Game& game, const LevelState& level, std::span<const EnemyDef> defs,
                    std::vector<std::uint8_t>& hit) {
    // The caller reuses this list between steps, so last step's slots must go first.
    hit.clear();
    const auto add = [&](std::size_t s) {
        if (std::find(hit.begin(), hit.end(), s) == hit.end()) hit.push_back(static_cast<std::uint8_t>(s));
    };
    for (const Enemy& e : level.enemies) {
        const EnemyDef* def = def_of(defs, e);
        if (!def || !harmful_state(e.state)) continue;
        const GridCell here = enemy_cell(e);
        Ray ray;
        // For enemies in other states the ray stays empty, and the loop over it below strikes
        // nobody.
        if (e.state == code(EnemyState::Firing)) ray = ray_cells(game, here, e.dir, def->alcance, !def->reto);
        const bool biting = e.state == code(EnemyState::Biting);
        const bool asleep = e.state == code(EnemyState::Asleep) || e.state == code(EnemyState::Waking);
        // A sleeping or waking mimic doesn't hurt by contact, and an enemy with a nonzero escalda
        // does so only while scalding.
        const bool touches = !asleep && (def->escalda == 0 || e.state == code(EnemyState::Scalding));
        for (std::size_t s = 0; s < game.players.size(); ++s) {
            const Player& p = game.players[s];
            if (!may_be_touched(p)) continue;
            const GridCell pc{cell_of(p.x), cell_of(p.y)};
            // Both axes must be under 128 units: an offset of 127 by 127 touches, 128 on either
            // axis doesn't. The bite and the ray go by whole cells instead.
            bool struck = touches && std::abs(p.x - e.x) < kTouch && std::abs(p.y - e.y) < kTouch;
            if (biting && pc == GridCell{e.target_col, e.target_row}) struck = true;
            for (const RayCell& r : ray)
                if (GridCell{r.col, r.row} == pc) struck = true;
            if (struck) add(s);
        }
    }
}

// Relies on burn_enemy, which records a drop only for a kind inside the list whose ao_morrer is
// set; both are used here unchecked.
void add_offspring(LevelState& level, std::span<const EnemyDef> defs, const EnemyDrop& drop) {
    const EnemyDef& dead = defs[drop.kind];
    const auto child =
        std::find_if(defs.begin(), defs.end(), [&](const EnemyDef& d) { return d.id == *dead.ao_morrer; });
    if (child == defs.end()) return;
    // The size is tested before each child, so a split near the limit yields only as many as still
    // fit.
    for (std::uint8_t k = 0; k < dead.ao_morrer_n && level.enemies.size() < kMaxEnemies; ++k) {
        Enemy e;
        e.x = cell_centre(drop.cell.col);
        e.y = cell_centre(drop.cell.row);
        e.target_col = drop.cell.col;
        e.target_row = drop.cell.row;
        e.id = level.enemy_serial++;
        // Children appear on the burning cell that killed their parent; without this cooldown the
        // same flame could strike them on the next step.
        e.hurt = kChildHurt;
        e.dir = kAllDirs[k % kDirCount];  // the children scatter, one way each
        e.state = code(EnemyState::Roaming);
        e.kind = static_cast<std::uint8_t>(child - defs.begin());
        e.lives = child->vida;
        level.enemies.push_back(e);
    }
}

}  // namespace

void enemies_before_bombs(Game& game, LevelState& level) {
    step_stranded(game);
    age_grease(game, level);
}

// The order matters. Burning goes first, so an enemy that dies this step touches nobody, and
// offspring come after the touch check, so they can't hurt a miner on the step they appear.
void enemies_after_blasts(Game& game, LevelState& level) {
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    if (defs.empty()) return;
    std::uint16_t kills = 0;
    // Kept by the thread, so a warm step asks the heap for nothing.
    thread_local std::vector<EnemyDrop> drops;
    thread_local std::vector<std::uint8_t> hit;
    drops.clear();
    // Deaths only fill drops here; adding children to level.enemies while erase_if walks it would
    // invalidate its iterators.
    std::erase_if(level.enemies, [&](Enemy& e) { return !burn_enemy(game, e, kills, defs, drops); });
    touched_miners(game, level, defs, hit);
    for (const EnemyDrop& d : drops) add_offspring(level, defs, d);
    level.enemies_killed = static_cast<std::uint16_t>(level.enemies_killed + kills);
    for (const EnemyDrop& d : drops) game.events.push_back(ev::EnemySplit{d.cell.col, d.cell.row});
    for (const std::uint8_t s : hit) {
        Player& p = game.players[s];
        // A helmet takes the hit in place of the miner and brings 120 steps of protection. Because
        // each slot is in the list once, two enemies touching the same miner break the helmet
        // without also hurting the miner.
        if (p.helmet) {
            p.helmet = false;
            p.protect_timer = kHelmetGrace;
            game.events.push_back(ev::HelmetBroken{s});
        } else {
            hit_player(game, s, DeathCauseKind::Enemy, kEnemySlot);
        }
    }
}

void campaign_enemies(Game& game) { step_enemies(game); }

void campaign_blast_hits(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner,
                         std::uint8_t blast_kind) {
    hit_enemy_on_cell(game, {col, row}, owner, blast_kind);
}

}  // namespace kestrova::core

/*
 * Plays a boss's cycle of moves as a chain of phases kept in boss.phase. act runs one step of the
 * current phase, and when it ends either enters the next or has start_next_move pick the following
 * move. A charge passes through Aim, Warn and Charge; move_body only tests for obstacles and
 * shifts the body, so smash_under_body has to follow it to break crates and light bombs
 * underneath. Rain and Summon wait out a countdown and then act once. The warning and the bots'
 * hazards both take the charge's path from charge_lane_cells, so they agree on it.
 */
#include "core/campaign/bosses/default_brain.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/enemies/enemy_spawn.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/deaths.hpp"
#include "core/game/player_turn.hpp"

namespace kestrova::core {

const DefaultBrain kDefaultBrain;

// A kind accepted here needs a phase that act has a case for; otherwise act's default case passes
// straight on to the next move.
bool default_brain_plays(MoveKind kind) {
    return kind == MoveKind::Investida || kind == MoveKind::Atordoada || kind == MoveKind::Chuva ||
           kind == MoveKind::Invocar || kind == MoveKind::Pausa;
}

namespace {

constexpr std::int32_t kAimSlide = 9;         // units a step while lining up
// A quarter of a cell, so a fast body is tested against each tile on its way and cannot jump over
// one.
constexpr std::int32_t kBodyChunk = 64;       // units tested at once when the body moves
constexpr std::uint16_t kSmashBreak = 20;     // steps a crate the body smashes takes to break
constexpr std::uint16_t kBrainHelmetGrace = 120;
constexpr std::uint16_t kUnplayable = 30;     // the pause of a charge that cannot run
constexpr std::size_t kRockCrateLimit = 14;   // rocks stay only while fewer crates lie about
constexpr std::int32_t kStunBonus = 150;
// One step more than the 150-step fuse the termite king's queries count with, so a bomb laid now
// goes off before the stun ends.
constexpr std::uint16_t kBonusStunLeft = 151;
constexpr std::int64_t kSummonDistance = 4;

bool stops_lane(TileKind k) {
    return k == TileKind::Wall || k == TileKind::Cart || k == TileKind::Crystal || k == TileKind::Lever ||
           k == TileKind::Switch || k == TileKind::Door;
}

// Takes every kind declared from Cart to Door, so the order of the TileKind enumerators matters: a
// kind inserted between them stops the body, and stops_lane must then name it too for the warned
// lane to match.
bool stops_body(TileKind k) {
    return k == TileKind::Wall || (static_cast<std::int8_t>(k) >= static_cast<std::int8_t>(TileKind::Cart) &&
                                   static_cast<std::int8_t>(k) <= static_cast<std::int8_t>(TileKind::Door));
}

TileKind kind_at(const Game& game, std::int32_t col, std::int32_t row) {
    return game.tiles[cell_index(game, col, row)].kind;
}

// The first bomb lying on the cell, or null.
Bomb* bomb_lying_on(Game& game, std::int32_t col, std::int32_t row) {
    for (Bomb& b : game.bombs)
        if (is_live(b.state) && cell_of(b.x) == col && cell_of(b.y) == row) return &b;
    return nullptr;
}

void light_now(Game& game, std::uint32_t id) {
    for (Bomb& b : game.bombs)
        if (b.id == id) b.fuse = 0;
}

void next_move(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    boss.phase = start_next_move(game, boss, def, difficulty, false);
}

// A phase of 3 ticks returns true twice (3 to 2, 2 to 1) and false on the third step, when the
// caller acts. Both 0 and 1 end on the first step, and the unsigned counter never drops below
// zero.
bool count_down(BossPhase& phase) {
    if (phase.ticks < 2) return false;
    --phase.ticks;
    return true;
}

// Searches by the slot field, not by position in the list, and gives null when no player carries
// it.
const Player* player_with_slot(const Game& game, std::uint8_t slot) {
    for (const Player& p : game.players)
        if (p.slot == slot) return &p;
    return nullptr;
}

// Lining up with the target's row or column, then the warning.
void aim(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) {
    // The move is looked up again on each aiming step, so if the current move is no longer a
    // charge, the aim is abandoned for the next move.
    const MoveDef* move = current_move(boss, def);
    const auto* charge = move ? std::get_if<move::Investida>(move) : nullptr;
    if (!charge) return next_move(game, boss, def, difficulty);
    // A charge that would never move would never end either.
    if (charge->velocidade <= 0) {
        boss.phase = phase_of(BossPhaseKind::Pause, kUnplayable);
        return;
    }
    const GridCell here{cell_of(boss.x), cell_of(boss.y)};
    // Without a target player the boss aims at its own cell, and the direction is later settled by
    // the room on either side.
    GridCell target = here;
    if (const Player* p = player_with_slot(game, boss.phase.target)) target = {cell_of(p->x), cell_of(p->y)};

    // The body must fit between the walls where it lines up; an arena too
    // small for that lines up on its middle.
    const auto clamp_axis = [](std::int32_t v, std::int32_t half, std::int32_t size) {
        // A body 3 wide (half 1) in an arena of 13 is held to cells 3 to 9: at 3 it covers 2 to 4,
        // which leaves a cell between it and the border.
        const std::int32_t lo = half + 2, hi = size - half - 3;
        if (hi < lo) return size / 2;
        return std::clamp(v, lo, hi);
    };
    const std::int32_t cx = clamp_axis(target.col, boss.w / 2, game.width) * 256 + 128;
    const std::int32_t cy = clamp_axis(target.row, boss.h / 2, game.height) * 256 + 128;
    // The longer way becomes the axis of the charge and the shorter one is closed first. With the
    // target 5 cells below and 2 to the side, the boss slides 512 units sideways, 57 steps at 9 a
    // step, then charges down. A tie charges sideways. The target is read anew each step, so the
    // axis may change while it aims.
    const bool vertical = std::abs(std::int64_t{boss.y} - cy) > std::abs(std::int64_t{boss.x} - cx);
    const std::int32_t lx = vertical ? cx : boss.x, ly = vertical ? boss.y : cy;

    // Aiming ends when the body is lined up or the time runs out, whichever is first; in the
    // second case it charges from where it got to.
    if (boss.phase.ticks >= 2 && (boss.x != lx || boss.y != ly)) {
        Dir d;
        std::int64_t left;
        if (vertical) {
            d = lx > boss.x ? Dir::Right : Dir::Left;
            left = std::abs(std::int64_t{lx} - boss.x);
        } else {
            d = ly > boss.y ? Dir::Down : Dir::Up;
            left = std::abs(std::int64_t{ly} - boss.y);
        }
        boss.facing = d;
        // The result is ignored: a body held back by an obstacle stays there until the aiming time
        // is over.
        move_body(game, boss, d, static_cast<std::int32_t>(std::min<std::int64_t>(left, kAimSlide)));
        smash_under_body(game, boss);
        BossPhase next = phase_of(BossPhaseKind::Aim, static_cast<std::uint16_t>(boss.phase.ticks - 1));
        // phase_of builds a fresh phase, so the target has to be carried over or the next step
        // would no longer find the player.
        next.target = boss.phase.target;
        boss.phase = next;
        return;
    }

    // Snaps to the centre of its cell, so the body and its lane start on whole cells even when
    // time ran out halfway between two.
    boss.x = here.col * 256 + 128;
    boss.y = here.row * 256 + 128;
    // Measured to the target's real cell, not the one clamped for lining up.
    const std::int32_t d = vertical ? target.row - here.row : target.col - here.col;
    const std::int32_t at = vertical ? here.row : here.col, size = vertical ? game.height : game.width;
    // A target within one cell along the axis does not decide the side; the boss then charges
    // toward the longer half. In row 4 of 13, 8 < 13 sends it down; in row 7, 14 sends it up.
    const bool forward = std::abs(d) >= 2 ? d > 0 : 2 * at < size;
    const Dir dir = vertical ? (forward ? Dir::Down : Dir::Up) : (forward ? Dir::Right : Dir::Left);
    boss.facing = dir;
    game.events.push_back(ev::BossWarning{});
    BossPhase warn = phase_of(BossPhaseKind::Warn, charge->aviso, charge->aviso);
    warn.dir = dir;
    // Speed and direction travel in the phase, so the charge need not look the move up again.
    warn.speed = charge->velocidade;
    boss.phase = warn;
}

void rocks_fall(Game& game, const BossState& boss) {
    // Counted once and kept up to date below, so rocks of the same fall count toward the limit:
    // with 13 crates lying about, one more stays and the rest do not.
    std::size_t crates = static_cast<std::size_t>(
        std::count_if(game.tiles.begin(), game.tiles.end(), [](const Tile& t) { return t.kind == TileKind::Crate; }));
    auto* level = mode_as<LevelState>(game);
    for (const GridCell cell : boss.cells) {
        game.events.push_back(ev::BossRock{cell.col, cell.row});
        bool hit = false;
        for (std::size_t s = 0; s < game.players.size(); ++s) {
            Player& p = game.players[s];
            if (!p.alive || cell_of(p.x) != cell.col || cell_of(p.y) != cell.row) continue;
            // Set before the grace test, so a rock leaves no crate on a living player's cell even
            // when that player cannot be hurt.
            hit = true;
            if (p.protect_timer != 0 || p.downed() || !touchable(p)) continue;
            // A helmet takes the blow in the player's place and buys some grace steps.
            if (p.helmet) {
                p.helmet = false;
                p.protect_timer = kBrainHelmetGrace;
                game.events.push_back(ev::HelmetBroken{static_cast<std::uint8_t>(s)});
            } else {
                hit_player(game, static_cast<std::uint8_t>(s), DeathCauseKind::BossMove, kEnemySlot);
            }
        }
        if (Bomb* b = bomb_lying_on(game, cell.col, cell.row)) {
            hit = true;
            light_now(game, b->id);
        }
        // Enemies are not hurt by the rock; one standing there only keeps it from becoming a
        // crate.
        if (level && game.mode == Mode::Campaign)
            for (const Enemy& e : level->enemies)
                if (cell_of(e.x) == cell.col && cell_of(e.y) == cell.row) hit = true;
        // A wall, a crate, the boss's body or the grid's edge on any of the eight neighbouring
        // cells keeps the rock from staying. Crates laid earlier in this loop count, so two rocks
        // never settle side by side.
        const bool hemmed = body_row_blocked(cell, game, boss, -1) || body_row_blocked(cell, game, boss, 0) ||
                            body_row_blocked(cell, game, boss, 1);
        if (hemmed || hit || crates >= kRockCrateLimit || !in_grid(game, cell.col, cell.row)) continue;
        Tile& t = game.tiles[cell_index(game, cell.col, cell.row)];
        mark_row_written(game.written, cell.row);
        if (t.kind != TileKind::Floor) continue;
        t = crate_tile();
        ++crates;
    }
}

}  // namespace

BossPhase DefaultBrain::begin_fight(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const {
    return start_next_move(game, boss, def, difficulty, true);
}

void DefaultBrain::act(Game& game, BossState& boss, const BossSpec& def, Difficulty difficulty) const {
    BossPhase& p = boss.phase;
    switch (p.kind) {
        case BossPhaseKind::Aim: return aim(game, boss, def, difficulty);
        case BossPhaseKind::Warn:
            if (count_down(p)) return;
            game.events.push_back(ev::BossCharge{p.dir});
            boss.facing = p.dir;
            {
                // Built apart from `p`, which refers to boss.phase itself, because assigning the
                // new phase overwrites the direction and speed being copied.
                BossPhase charge = phase_of(BossPhaseKind::Charge, 0);
                charge.dir = p.dir;
                charge.speed = p.speed;
                p = charge;
            }
            return;
        case BossPhaseKind::Charge: {
            // A charge without speed is stopped where it stands.
            const bool stopped = p.speed <= 0 || move_body(game, boss, p.dir, p.speed);
            // Also needed on the step that is stopped, since move_body may have advanced part of
            // the way before it met the obstacle.
            smash_under_body(game, boss);
            if (!stopped) return;
            game.events.push_back(ev::BossBump{});
            boss.facing = p.dir;
            return next_move(game, boss, def, difficulty);
        }
        case BossPhaseKind::Stunned:
        case BossPhaseKind::Pause:
            if (!count_down(p)) next_move(game, boss, def, difficulty);
            return;
        case BossPhaseKind::Rain:
            if (count_down(p)) return;
            // The rocks land on the cells that were warned, so the list may be cleared only after
            // they have fallen.
            rocks_fall(game, boss);
            boss.cells.clear();
            return next_move(game, boss, def, difficulty);
        case BossPhaseKind::Summon:
            if (count_down(p)) return;
            summon_enemies(game, boss, def);
            return next_move(game, boss, def, difficulty);
        default:
            // A phase of another brain (content that changed its boss's
            // kind): go on with the cycle rather than stand forever.
            return next_move(game, boss, def, difficulty);
    }
}

bool DefaultBrain::weak_point_at(const BossState& boss, const BossSpec& def, std::int32_t col, std::int32_t row) const {
    // The qualified call asks the base class directly and skips any override of hurt_at.
    return Brain::hurt_at(boss, def, col, row, kHitBlast);
}

std::uint8_t DefaultBrain::damage(const BossState&, std::uint8_t) const { return 1; }

bool DefaultBrain::body_crushes() const { return true; }

bool DefaultBrain::warning_into(const Game& game, const BossState& boss, WarningCells& out) const {
    const BossPhase& p = boss.phase;
    // The lane is worked out again on every call, so it follows tiles that change during the
    // warning.
    if (p.kind == BossPhaseKind::Warn) return set_warning(out, charge_lane_cells(boss, game, p.dir), p.ticks, p.total);
    if (p.kind == BossPhaseKind::Rain) return set_warning(out, boss.cells, p.ticks, p.total);
    return false;
}

void DefaultBrain::add_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) const {
    const BossPhase& p = boss.phase;
    const auto travel = [&](GridCell c) {
        const std::int64_t d = std::abs(std::int64_t{c.col} * 256 - boss.x) + std::abs(std::int64_t{c.row} * 256 - boss.y);
        // At least 1, so a phase without speed does not divide by zero.
        return static_cast<std::int32_t>(d / std::max(p.speed, 1));
    };
    switch (p.kind) {
        case BossPhaseKind::Intro:
        case BossPhaseKind::Aim:
            for (const GridCell c : body_cells(boss))
                for (const Dir d : kAllDirs) out.push_back({c.col + dir_dx(d), c.row + dir_dy(d), 0, 30});
            return;
        case BossPhaseKind::Warn:
            for (const GridCell c : charge_lane_cells(boss, game, p.dir)) {
                const std::int32_t t = travel(c);
                // With 30 ticks left and a travel time of 40, the cell is dangerous from step 50
                // to 130. Starting at half the travel time allows for the front of the body
                // arriving before its centre, from which the distance is measured.
                out.push_back({c.col, c.row, p.ticks + t / 2, p.ticks + 60 + t});
            }
            return;
        case BossPhaseKind::Charge:
            for (const GridCell c : charge_lane_cells(boss, game, p.dir)) {
                const std::int32_t t = travel(c);
                out.push_back({c.col, c.row, t / 2, t + 30});
            }
            return;
        case BossPhaseKind::Rain:
            for (const GridCell c : boss.cells) out.push_back({c.col, c.row, p.ticks, p.ticks + 4});
            return;
        default: return;
    }
}

std::int32_t DefaultBrain::blast_bonus(const Game&, const BossState& boss, const BossSpec& def,
                                       std::span<const GridCell> cells) const {
    if (boss.phase.kind != BossPhaseKind::Stunned || boss.phase.ticks < kBonusStunLeft || boss.invulnerable != 0)
        return 0;
    // One weak cell in the blast is enough, and further ones add nothing.
    for (const GridCell c : cells)
        if (weak_point_at(boss, def, c.col, c.row)) return kStunBonus;
    return 0;
}

std::vector<GridCell> charge_lane_cells(const BossState& boss, const Game& game, Dir dir) {
    std::vector<GridCell> out;
    const BodyRect r = body_rect(boss);
    if (r.col1 < r.col0 || r.row1 < r.row0) return out;
    // The row or column of body cells that leads in the direction of the charge; each sends out
    // its own line of cells.
    std::vector<GridCell> edge;
    switch (dir) {
        case Dir::Up:
        case Dir::Down:
            for (std::int64_t c = r.col0; c <= r.col1; ++c)
                edge.push_back({static_cast<std::int32_t>(c), static_cast<std::int32_t>(dir == Dir::Up ? r.row0 : r.row1)});
            break;
        case Dir::Left:
        case Dir::Right:
            for (std::int64_t row = r.row0; row <= r.row1; ++row)
                edge.push_back({static_cast<std::int32_t>(dir == Dir::Left ? r.col0 : r.col1), static_cast<std::int32_t>(row)});
            break;
    }
    for (const GridCell e : edge) {
        GridCell c{e.col + dir_dx(dir), e.row + dir_dy(dir)};
        // The grid test comes first because kind_at indexes the tiles unchecked. Crates do not end
        // a line, as the charge smashes through them. Each line ends at its own obstacle, while
        // the body stops as soon as any of its cells is blocked.
        while (in_grid(game, c.col, c.row) && !stops_lane(kind_at(game, c.col, c.row))) {
            out.push_back(c);
            c = {c.col + dir_dx(dir), c.row + dir_dy(dir)};
        }
    }
    return out;
}

bool move_body(const Game& game, BossState& boss, Dir dir, std::int32_t amount) {
    while (amount > 0) {
        // An amount of 150 goes as 64, 64 and 22. Each chunk is tried on a copy and kept only if
        // the whole body fits; if the third is blocked, the boss has moved 128 and the result is
        // true. An amount of 0 or less returns false without moving, which is why act checks the
        // speed itself.
        const std::int32_t step = std::min(amount, kBodyChunk);
        BossState moved = boss;
        moved.x += dir_dx(dir) * step;
        moved.y += dir_dy(dir) * step;
        BodyRect r = body_rect(moved);
        // A body without size (a record from elsewhere; no boss file makes
        // one) is held back by its centre's cell, or it would charge forever.
        if (r.col1 < r.col0 || r.row1 < r.row0) r = {cell_of(moved.x), cell_of(moved.x), cell_of(moved.y), cell_of(moved.y)};
        for (std::int64_t row = r.row0; row <= r.row1; ++row)
            for (std::int64_t col = r.col0; col <= r.col1; ++col) {
                const auto c = static_cast<std::int32_t>(col), w = static_cast<std::int32_t>(row);
                if (!in_grid(game, c, w) || stops_body(kind_at(game, c, w))) return true;
            }
        boss.x = moved.x;
        boss.y = moved.y;
        amount -= step;
    }
    return false;
}

void smash_under_body(Game& game, const BossState& boss) {
    std::vector<std::uint32_t> lit;
    for (const GridCell c : body_cells(boss)) {
        if (!in_grid(game, c.col, c.row)) continue;
        Tile& t = game.tiles[cell_index(game, c.col, c.row)];
        mark_row_written(game.written, c.row);
        if (t.kind == TileKind::Crate) {
            // The crate is set burning rather than removed, and its count is then replaced so that
            // it breaks in kSmashBreak steps.
            t = burning_crate(t);
            t.count = kSmashBreak;
            mark_burning_crate(game.lit, cell_index(game, c.col, c.row));
            game.events.push_back(ev::BlockDestroyed{c.col, c.row});
        }
        if (const Bomb* b = bomb_lying_on(game, c.col, c.row)) lit.push_back(b->id);
    }
    for (const std::uint32_t id : lit) light_now(game, id);
}

bool body_row_blocked(GridCell cell, const Game& game, const BossState& boss, std::int32_t dy) {
    const std::int32_t row = cell.row + dy;
    const BodyRect body = body_rect(boss);
    const auto blocked = [&](std::int32_t col) {
        if (!in_grid(game, col, row)) return true;
        const TileKind k = kind_at(game, col, row);
        return k == TileKind::Wall || k == TileKind::Crate || body.contains(col, row);
    };
    // For the cell's own row (`dy` of 0) only the two sides are tested, so the cell itself does
    // not count as blocking.
    return blocked(cell.col - 1) || (dy != 0 && blocked(cell.col)) || blocked(cell.col + 1);
}

void summon_enemies(Game& game, const BossState& boss, const BossSpec& def) {
    const std::string* name = current_move_name(boss, def);
    const MoveDef* move = current_move(boss, def);
    const auto* summon = move ? std::get_if<move::Invocar>(move) : nullptr;
    if (!summon) return;
    const auto entry = def.summons.find(*name);
    if (entry == def.summons.end()) return;
    const std::uint8_t kind = entry->second;
    const auto* level = mode_as<LevelState>(game);
    if (!level) return;
    const auto present = std::count_if(level->enemies.begin(), level->enemies.end(),
                                       [&](const Enemy& e) { return e.kind == kind; });
    const BodyRect body = body_rect(boss);
    std::vector<GridCell> candidates;
    // Fills up to the limit: with a `limite` of 4 and 3 of the kind present, one is summoned. At
    // or over the limit `n` starts at zero or below and nothing comes.
    for (std::int64_t n = summon->limite - present; n > 0; --n) {
        candidates.clear();
        for (std::int32_t r = 1; r <= game.height - 2; ++r)
            for (std::int32_t c = 1; c <= game.width - 2; ++c) {
                if (kind_at(game, c, r) != TileKind::Floor || body.contains(c, r)) continue;
                // Counted along rows and columns, so 2 across and 1 down is 3 and too near. With
                // no player alive every free floor cell qualifies.
                const bool far = std::all_of(game.players.begin(), game.players.end(), [&](const Player& p) {
                    return !p.alive || std::abs(std::int64_t{cell_of(p.x)} - c) + std::abs(std::int64_t{cell_of(p.y)} - r) >=
                                           kSummonDistance;
                });
                if (far) candidates.push_back({c, r});
            }
        // Leaving here also keeps the remainder below from dividing by zero.
        if (candidates.empty()) return;
        // The cell is drawn before the facing, and swapping the two draws would change the outcome
        // for the same random state. The mask picks one of four directions.
        const GridCell at = candidates[next_random(game) % candidates.size()];
        const Dir facing = kAllDirs[next_random(game) & 3];
        if (!spawn_enemy(game, kind, at.col, at.row, facing)) return;
        game.events.push_back(ev::EnemySpawned{at.col, at.row});
    }
}

}  // namespace kestrova::core

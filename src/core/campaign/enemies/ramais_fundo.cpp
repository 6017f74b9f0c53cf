/*
 * Moves the special enemies by rewriting their state, timer and position in place, and reports
 * what happens through the game's event list. A toad picks a landing from frog_landings and keeps
 * it in target_col and target_row while it crouches; its flight is then computed back from that
 * cell. The link field depends on the kind: a player slot for an echo, a cart index for a
 * stowaway, negative for none. Nests run in their own pass over the level's enemy list, which can
 * grow as they spawn. Code that reads the level needs a match whose mode_state holds a LevelState.
 */
#include "core/campaign/enemies/ramais_fundo.hpp"

#include <algorithm>

#include "core/campaign/enemies/enemy_brains.hpp"
#include "core/campaign/enemies/enemy_rules.hpp"
#include "core/campaign/enemies/enemy_spawn.hpp"
#include "core/game/bombs.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kFundoLandedSteps = 24;
constexpr std::uint16_t kSplashSlow = 60;
// A leap covers two cells, matching the two steps frog_landings takes from the start.
constexpr std::int32_t kLeapUnits = 2 * kCellUnits;
constexpr std::uint32_t kEchoStepEvery = 45;
constexpr std::int32_t kJumpReach = 2;
constexpr std::uint16_t kNestWarning = 40;
constexpr std::uint16_t kNestRecount = 60;
constexpr std::uint16_t kNestRetry = 30;

bool water(const Game& game, GridCell c) { return trick_cell(game, c.col, c.row).tag == TrickTag::Water; }

// Works through the eight cells around the landing and acts only on those that are water; the
// landing cell itself is left out. The level must be in force, since std::get throws on another
// mode.
void splash(Game& game, GridCell land) {
    game.events.push_back(ev::FrogSplash{land.col, land.row});
    auto& level = std::get<LevelState>(game.mode_state);
    for (std::int32_t oy = -1; oy <= 1; ++oy)
        for (std::int32_t ox = -1; ox <= 1; ++ox) {
            if (ox == 0 && oy == 0) continue;
            const GridCell n{land.col + ox, land.row + oy};
            if (!in_grid(game, n.col, n.row) || !water(game, n)) continue;
            // The shorter of the two lists sets the limit, so a player without a greased entry is
            // not looked up.
            const std::size_t slots = std::min<std::size_t>(game.players.size(), level.greased.size());
            // The longer slowdown wins: a miner with 80 steps left keeps 80, one with 10 goes up
            // to 60.
            for (std::size_t s = 0; s < slots; ++s)
                if (game.players[s].alive && enemy_rules::player_cell(game.players[s]) == n)
                    level.greased[s] = std::max(level.greased[s], kSplashSlow);
            // Only a lying bomb is pushed, and only the first one found in the cell.
            const auto bomb = std::find_if(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) {
                return std::holds_alternative<bomb_state::Lying>(b.state) && cell_of(b.x) == n.col &&
                       cell_of(b.y) == n.row;
            });
            if (bomb == game.bombs.end()) continue;
            // A bomb straight above or below the landing is pushed vertically, and the others
            // sideways, diagonals included. With ox = -1 and oy = 1 it goes one column left and
            // keeps its row. Either way it ends two cells from the landing, outside the ring.
            const GridCell to = ox == 0 ? GridCell{n.col, n.row + oy} : GridCell{n.col + ox, n.row};
            if (!cell_clear(game, to.col, to.row)) continue;
            // settle_bomb wants a position in the list, so the iterator is turned into an index;
            // both coordinates are written first so that it sees the bomb in its new cell.
            const auto index = static_cast<std::size_t>(bomb - game.bombs.begin());
            bomb->x = cell_centre(to.col);
            bomb->y = cell_centre(to.row);
            settle_bomb(game, index);  // the maps' reaction to a moved bomb
        }
}

// The cart a stowaway's link names, in whichever of the match's tricks keeps
// the carts.
const Trolley* ridden_cart(const Game& game, std::int16_t link) {
    if (link < 0) return nullptr;
    const auto* ramal = std::get_if<trick_state::Ramal>(&game.trick_state);
    // The second trick is looked at only when the first is not a Ramal, so the first one's carts
    // win if both are.
    if (!ramal && game.second_trick) ramal = std::get_if<trick_state::Ramal>(&game.second_trick_state);
    if (!ramal || static_cast<std::size_t>(link) >= ramal->trolleys.size()) return nullptr;
    return &ramal->trolleys[static_cast<std::size_t>(link)];
}

// Snaps to the centre of the cell it is over and starts the cooldown. The timer is left alone, so
// a caller that leaves the cart early has to clear it.
void get_off(Enemy& e, const EnemyDef& def) {
    enemy_rules::put_on_centre(e, enemy_cell(e));
    e.state = code(EnemyState::Roaming);
    e.cooldown = def.recarga;
}

// Takes the longer axis, and the horizontal one on a tie: from (5,5) to (6,6) gives Right. On the
// same cell there is no direction to take, so the enemy's own is kept.
Dir toward(GridCell from, GridCell to, Dir own) {
    const std::int32_t dc = to.col - from.col, dr = to.row - from.row;
    if (dc == 0 && dr == 0) return own;
    if (std::abs(dc) < std::abs(dr)) return dr > 0 ? Dir::Down : Dir::Up;
    return dc > 0 ? Dir::Right : Dir::Left;
}

}  // namespace

FrogLandings frog_landings(const Game& game, GridCell from, const EnemyDef& def) {
    FrogLandings out;
    for (const Dir d : kAllDirs) {
        const GridCell middle = enemy_rules::step_from(from, d), land = enemy_rules::step_from(middle, d);
        // With the start and the landing both inside the grid, the cell between them is inside
        // too, so its tile can be read next.
        if (!in_grid(game, land.col, land.row)) continue;
        const TileKind kind = tile_at(game, middle.col, middle.row).kind;
        // Fire, a crate or a bomb in the middle is leapt over without the entry test; another kind
        // of middle cell has to be one the toad may enter. The landing has to pass that test in
        // both cases.
        const bool over = in_grid(game, middle.col, middle.row) &&
                          (is_burning(kind) || kind == TileKind::Crate || bomb_at(game, middle.col, middle.row));
        if (!over && !enemy_rules::may_enter(game, def, middle)) continue;
        if (!enemy_rules::may_enter(game, def, land)) continue;
        out.list[out.count++] = {d, land, over};
    }
    return out;
}

void toad_choose_leap(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell here = enemy_cell(e);
    const FrogLandings all = frog_landings(game, here, def);
    // With nowhere to leap the toad stays in its state and looks again after half its usual pause.
    // Returning here also keeps the choices below from being empty, which the modulo relies on.
    if (all.count == 0) {
        e.timer = static_cast<std::uint16_t>(def.pausa_passos / 2);
        return;
    }
    // A leap over something beats a leap over open ground.
    FrogLandings choices;
    for (const FrogLanding& l : all)
        if (l.over_obstacle) choices.list[choices.count++] = l;
    if (choices.count == 0) choices = all;
    std::optional<FrogLanding> pick;
    // About half the time it leaps toward the nearest player, judged by where it would land; a tie
    // keeps the earlier direction in the list. The coin is tossed only when there is a player, so
    // swapping the two conditions would change the match's sequence of random numbers.
    if (const auto p = nearest_player(game.players, here.col, here.row); p && (next_random(game) & 1) == 0) {
        const GridCell prey = enemy_rules::player_cell(game.players[*p]);
        for (const FrogLanding& l : choices)
            if (!pick || enemy_rules::manhattan(l.cell, prey) < enemy_rules::manhattan(pick->cell, prey))
                pick = l;
    }
    if (!pick) pick = choices.list[next_random(game) % choices.count];
    e.dir = pick->dir;
    e.target_col = pick->cell.col;
    e.target_row = pick->cell.row;
    enemy_rules::set_state(e, EnemyState::Crouching, def.aviso);
}

void toad_leaping(Game& game, Enemy& e, const EnemyDef& def, bool timer_ends) {
    // The timer counts down, so n / s is the share of the flight still to go. With salto 16 and 4
    // steps left the toad is 2 * 4 / 16, half a cell, short of its target; at zero it stands
    // exactly on the centre. The floor of 1 avoids a division by zero.
    const std::int32_t n = e.timer, s = std::max<std::int32_t>(def.salto, 1);
    const std::int32_t dx = dir_dx(e.dir) * kLeapUnits, dy = dir_dy(e.dir) * kLeapUnits;
    e.x = cell_centre(e.target_col) - dx * n / s;
    e.y = cell_centre(e.target_row) - dy * n / s;
    if (!timer_ends) return;
    enemy_rules::set_state(e, EnemyState::Landed, kFundoLandedSteps);
    const GridCell land{e.target_col, e.target_row};
    if (water(game, land)) splash(game, land);
}

void mimic_wake_check(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell c = enemy_cell(e);
    // A reach of 0 in the definition still counts as 1, so a miner on a neighbouring cell wakes
    // it.
    const std::int32_t reach = std::max<std::int32_t>(def.alcance, 1);
    const StandingPlayers standing = standing_players(game.players);
    if (std::none_of(standing.begin(), standing.end(),
                     [&](const StandingPlayer& p) { return enemy_rules::manhattan(p.cell, c) <= reach; }))
        return;
    enemy_rules::set_state(e, EnemyState::Waking, def.aviso);
    game.events.push_back(ev::MimicWoke{c.col, c.row});
}

std::optional<std::uint8_t> echo_leader(std::span<const Player> players, const Enemy& e) {
    // The current leader is kept even when another miner is nearer, so the echo does not jump
    // between two trails. A negative or out-of-range link falls through to the search.
    if (e.link >= 0 && static_cast<std::size_t>(e.link) < players.size() &&
        players[static_cast<std::size_t>(e.link)].alive)
        return static_cast<std::uint8_t>(e.link);
    const GridCell here = enemy_cell(e);
    std::optional<std::uint8_t> best;
    std::int32_t best_d = 0;
    for (std::size_t s = 0; s < players.size(); ++s) {
        if (!players[s].alive) continue;
        const std::int32_t d = enemy_rules::manhattan(enemy_rules::player_cell(players[s]), here);
        if (!best || d < best_d) best = static_cast<std::uint8_t>(s), best_d = d;
    }
    return best;
}

namespace {

// Where the echo's leader stood `atraso` steps ago, once its history holds
// that far; the leader is kept in `link`.
std::optional<Position> echo_point(Game& game, Enemy& e, const EnemyDef& def) {
    const std::optional<std::uint8_t> leader = echo_leader(game.players, e);
    // Written back on each call, so the choice lasts into the next step; with nobody alive it
    // becomes -1.
    e.link = leader ? static_cast<std::int16_t>(*leader) : std::int16_t{-1};
    const auto& level = std::get<LevelState>(game.mode_state);
    if (!leader || *leader >= level.histories.size()) return std::nullopt;
    const std::vector<Position>& history = level.histories[*leader];
    // Going back atraso entries from the last one takes atraso + 1 entries. With atraso 90, a
    // history of 91 gives index 0, and one of 90 is still too short.
    if (history.size() <= def.atraso) return std::nullopt;
    return history[history.size() - 1 - def.atraso];
}

}  // namespace

void echo_wait(Game& game, Enemy& e, const EnemyDef& def) {
    const std::optional<Position> p = echo_point(game, e, def);
    if (!p) return;
    const GridCell at{cell_of(p->x), cell_of(p->y)};
    // The test is around the spot where the echo would appear, not where it waits. While a miner
    // is within one cell it stays waiting and tries again with a later point of the trail.
    if (enemy_rules::living_player_within(game, at, 1)) return;
    e.x = p->x;
    e.y = p->y;
    e.state = code(EnemyState::Roaming);
    game.events.push_back(ev::EchoAppeared{at.col, at.row});
}

void echo_follow(Game& game, Enemy& e, const EnemyDef& def) {
    const std::optional<Position> p = echo_point(game, e, def);
    if (!p) return;
    const std::int32_t dx = p->x - e.x, dy = p->y - e.y;
    // When the leader stood still at that point of the trail, the echo keeps its facing instead of
    // turning to a default side.
    if (dx != 0 || dy != 0) {
        if (std::abs(dx) < std::abs(dy))
            e.dir = dy > 0 ? Dir::Down : Dir::Up;
        else
            e.dir = dx > 0 ? Dir::Right : Dir::Left;
        e.x = p->x;
        e.y = p->y;
    }
    if (e.age % kEchoStepEvery == 0) game.events.push_back(ev::EchoStep{cell_of(p->x), cell_of(p->y)});
}

void stowaway_ride(Game& game, Enemy& e, const EnemyDef& def, bool timer_ends) {
    const Trolley* cart = ridden_cart(game, e.link);
    // The ride can end before its time, so what is left of the timer is cleared along with getting
    // off.
    if (!cart || cart->stopped) {
        get_off(e, def);
        e.timer = 0;
        return;
    }
    // The cart's position is copied before the timer is looked at, so a stowaway whose time is up
    // gets off at the cart's present cell.
    e.x = cart->x;
    e.y = cart->y;
    e.dir = cart->dir;
    if (timer_ends) {
        get_off(e, def);
        return;
    }
    const GridCell here = enemy_cell(e);
    const StandingPlayer* prey = nullptr;
    // prey points into this list, so it needs a name and has to live until the jump is chosen.
    const StandingPlayers standing = standing_players(game.players);
    for (const StandingPlayer& p : standing)
        if (enemy_rules::manhattan(p.cell, here) <= kJumpReach &&
            (!prey || enemy_rules::manhattan(p.cell, here) < enemy_rules::manhattan(prey->cell, here)))
            prey = &p;
    if (!prey) return;
    // First straight at the miner, then the other ways by how near their
    // landing falls to it.
    const Dir first = toward(here, prey->cell, e.dir);
    // For a stowaway at (5,5) and a miner at (6,6), Right goes first. Down would land at distance
    // 2 from the miner, Up and Left at 4, so the order becomes Right, Down, Up, Left.
    std::array<Dir, kDirCount> ways{};
    std::size_t n = 0;
    ways[n++] = first;
    for (const Dir w : kAllDirs)
        if (w != first) ways[n++] = w;
    const auto landing = [&](Dir w) { return enemy_rules::step_from(enemy_rules::step_from(here, w), w); };
    // A stable insertion sort of the other three (the library's stable sort
    // asks the heap for a buffer).
    const auto nearer = [&](Dir a, Dir b) {
        return enemy_rules::manhattan(landing(a), prey->cell) <
               enemy_rules::manhattan(landing(b), prey->cell);
    };
    // Starting at 2 and stopping at j > 1 leaves slot 0, the direct way, out of the sort.
    for (std::size_t i = 2; i < ways.size(); ++i)
        for (std::size_t j = i; j > 1 && nearer(ways[j], ways[j - 1]); --j) std::swap(ways[j], ways[j - 1]);
    for (const Dir w : ways) {
        const GridCell over = enemy_rules::step_from(here, w), land = landing(w);
        // Only a wall, or the edge of the grid, stops the jump on the way; other things in between
        // are jumped over. The landing has to be a cell it may enter.
        if (!in_grid(game, over.col, over.row) || tile_at(game, over.col, over.row).kind == TileKind::Wall) continue;
        if (!enemy_rules::may_enter(game, def, land)) continue;
        e.target_col = land.col;
        e.target_row = land.row;
        enemy_rules::set_state(e, EnemyState::JumpWarning, def.aviso);
        return;
    }
}

void stowaway_jump_warning(Game& game, Enemy& e, const EnemyDef& def, bool timer_ends) {
    // The cart keeps carrying it during the warning, but the target cell stays the one picked when
    // the warning began.
    if (const Trolley* cart = ridden_cart(game, e.link); cart && !cart->stopped) {
        e.x = cart->x;
        e.y = cart->y;
    }
    if (!timer_ends) return;
    const GridCell target{e.target_col, e.target_row};
    // The target may have closed during the warning, for example by a bomb put there, so it is
    // tested again; if it is refused the stowaway just gets off where it is.
    if (!enemy_rules::may_enter(game, def, target)) {
        get_off(e, def);
        return;
    }
    enemy_rules::put_on_centre(e, target);
    enemy_rules::set_state(e, EnemyState::Landed, kFundoLandedSteps);
    game.events.push_back(ev::StowawayJumped{target.col, target.row});
}

// A nest goes from Roaming to Spawning and back, acting only when its timer is 0. The number of
// children is checked before the warning and not again when the child comes out.
void step_nests(Game& game) {
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    auto& level = std::get<LevelState>(game.mode_state);
    // The children a pass makes first act in the next step.
    const std::size_t before = level.enemies.size();
    for (std::size_t i = 0; i < before; ++i) {
        const EnemyDef* def = def_of(defs, level.enemies[i]);
        if (!def || def->cerebro != EnemyBrain::Gera || level.enemies[i].timer != 0) continue;
        Enemy& nest = level.enemies[i];
        const GridCell c = enemy_cell(nest);
        if (enemy_rules::is(nest, EnemyState::Roaming)) {
            const auto children = std::count_if(level.enemies.begin(), level.enemies.end(),
                                                [&](const Enemy& o) { return o.parent == nest.id; });
            // A max_gerados of 0 still allows one child. A full nest counts again after
            // kNestRecount steps.
            if (children < std::max<std::uint8_t>(def->max_gerados, 1)) {
                enemy_rules::set_state(nest, EnemyState::Spawning, kNestWarning);
                game.events.push_back(ev::NestSpawning{c.col, c.row});
            } else {
                nest.timer = kNestRecount;
            }
            continue;
        }
        if (!enemy_rules::is(nest, EnemyState::Spawning)) continue;
        // Names are turned into positions in the match's definitions. A name with no match is
        // dropped, and one listed twice is drawn twice as often; at most 32 are kept.
        std::array<std::uint8_t, 32> kinds{};
        std::size_t n = 0;
        for (const std::string& name : def->gera)
            for (std::size_t k = 0; k < defs.size() && n < kinds.size(); ++k)
                if (defs[k].id == name) {
                    kinds[n++] = static_cast<std::uint8_t>(k);
                    break;
                }
        bool spawned = false;
        if (n > 0) {
            const std::uint8_t kind = kinds[next_random(game) % n];
            const EnemyDef& child = defs[kind];
            const auto d = static_cast<std::uint8_t>(next_random(game) % 4);
            // Copied out because spawning may add to the enemy list, which can move its elements
            // and leave nest dangling.
            const std::uint16_t nest_id = nest.id;
            // The drawn way, the next, the one two codes on, the one before.
            for (const std::uint8_t k :
                 {d, std::uint8_t((d + 1) % 4), std::uint8_t(d ^ 2), std::uint8_t((d + 3) % 4)}) {
                const Dir way = static_cast<Dir>(k);
                const GridCell t = enemy_rules::step_from(c, way);
                if (!enemy_can_enter(game, child.dinamite_segura, child.cerebro, t.col, t.row)) continue;
                if (game.flames[cell_index(game, t.col, t.row)].timer != 0) continue;
                const bool taken = std::any_of(game.players.begin(), game.players.end(),
                                               [&](const Player& p) {
                                                   return p.alive && enemy_rules::player_cell(p) == t;
                                               }) ||
                                   std::any_of(level.enemies.begin(), level.enemies.end(),
                                               [&](const Enemy& o) { return enemy_cell(o) == t; });
                if (taken) continue;
                spawned = spawn_enemy(game, kind, t.col, t.row, way, nest_id);
                if (spawned) game.events.push_back(ev::EnemySpawned{t.col, t.row});
                // The first free cell ends the search even if spawn_enemy refuses; the nest then
                // takes the short retry wait.
                break;
            }
        }
        // Looked up again by index, since the reference taken before the spawn may no longer be
        // valid.
        Enemy& again = level.enemies[i];
        enemy_rules::set_state(again, EnemyState::Roaming, spawned ? def->recarga : kNestRetry);
    }
}

}  // namespace kestrova::core

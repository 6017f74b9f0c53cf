/*
 * Holds the decisions of the special enemy kinds: what to do at a cell, where to head and when to
 * change state. Most of them look from the enemy's cell, either along straight lines or through
 * enemy_search, then write e.dir or switch state with a new timer and push an event. The boolean
 * answers differ: charger_scan and cloud_stop_roll say true when they changed the state, whereas
 * the deciding and hunting functions say true for a way to go and false when there is none or a
 * state change took its place. Players are remembered in e.link by slot.
 */
#include "core/campaign/enemies/ramais.hpp"

#include <algorithm>
#include <vector>

#include "core/campaign/enemies/enemy_hits.hpp"
#include "core/campaign/enemies/enemy_rules.hpp"
#include "core/campaign/enemies/enemy_search.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/player_turn.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kFleeSteps = 194;
constexpr std::uint16_t kShadowRetry = 30;
constexpr std::int32_t kBrakemanRailReach = 40;
constexpr std::int32_t kBrakemanChaseReach = 30;
constexpr std::int32_t kHoundReach = 64;
constexpr std::int32_t kHoundMargin = 2;

bool ramal_ground(TileKind k) { return k == TileKind::Floor || k == TileKind::ItemTile || k == TileKind::Gold; }

Dir turn_right(Dir d) {
    switch (d) {
        case Dir::Up: return Dir::Right;
        case Dir::Down: return Dir::Left;
        case Dir::Left: return Dir::Up;
        case Dir::Right: return Dir::Down;
    }
    return d;
}

// Right of up is right, and its reverse is left.
Dir turn_left(Dir d) { return dir_reverse(turn_right(d)); }

// Alive, standing, not protected and on the ground.
bool hittable(const Player& p) { return p.alive && !p.downed() && p.protect_timer == 0 && touchable(p); }

// The search's first step; a goal on the start keeps the way it faces.
void head_for(Enemy& e, const SearchNode& found) {
    if (found.first) e.dir = *found.first;
}


}  // namespace

// Looks up to alcance cells along each of the four directions and starts the warning at the first
// player seen. The direction order outranks distance: a player five cells up is chosen over one
// next to the enemy on the right. The enemy's own cell is not looked at.
bool charger_scan(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell here = enemy_cell(e);
    for (const Dir d : kAllDirs) {
        GridCell c = here;
        for (std::int32_t k = 1; k <= def.alcance; ++k) {
            c = enemy_rules::step_from(c, d);
            if (!in_grid(game, c.col, c.row)) break;
            if (!ramal_ground(game.tiles[cell_index(game, c.col, c.row)].kind)) break;
            // Tested before the players, so a bomb hides both what lies behind it and a player
            // standing on its cell.
            if (bomb_at(game, c.col, c.row)) break;
            const bool seen = std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
                return hittable(p) && enemy_rules::player_cell(p) == c;
            });
            if (!seen) continue;
            e.dir = d;
            enemy_rules::set_state(e, EnemyState::Warning, def.aviso);
            return true;
        }
    }
    return false;
}

bool cloud_stop_roll(Game& game, Enemy& e, std::uint32_t pausa, std::uint16_t aviso) {
    if (e.timer != 0) return false;
    const GridCell c = enemy_cell(e);
    if (!ramal_ground(tile_at(game, c.col, c.row).kind)) return false;
    // pausa is a percentage: with 25, draws ending in 00 to 24 stop the cloud. The draw comes
    // after the other conditions, so a cell that cannot be stopped over uses up no random number.
    if (next_random(game) % 100 >= pausa) return false;
    enemy_rules::set_state(e, EnemyState::CloudWarning, aviso);
    return true;
}

void sapper_plant(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell c = enemy_cell(e);
    if (!can_plant_here(game, c, def)) {
        // Where planting is not possible, the enemy roams on and waits only half the usual recarga
        // before the next try.
        enemy_rules::set_state(e, EnemyState::Roaming, static_cast<std::uint16_t>(def.recarga / 2));
        return;
    }
    Bomb b;
    b.state = bomb_state::Lying{};
    b.id = game.next_bomb_id++;
    b.x = cell_centre(c.col);
    b.y = cell_centre(c.row);
    b.fuse = kBombFuse;
    b.owner = kEnemySlot;
    // A definition with fogo 0 still gets a blast one cell long.
    b.range = std::max<std::uint8_t>(def.fogo, 1);
    game.bombs.push_back(b);
    // The maps' reaction to a bomb placed by an enemy is the tricks' bomb
    // settling (cages, belts, flood water), the same a miner's bomb gets.
    settle_bomb(game, game.bombs.size() - 1);
    // Reports the cell of planting, whatever settling did to the bomb's own position.
    game.events.push_back(ev::EnemyPlanted{c.col, c.row});
    enemy_rules::set_state(e, EnemyState::Fleeing, kFleeSteps);
}

// Turns the enemy towards the nearest cell without danger, counted in steps. False means it
// already stands outside danger or has no way out; its direction is then unchanged.
bool sapper_flee(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell here = enemy_cell(e);
    const std::vector<std::uint8_t>& danger = danger_marks(game);
    const auto dangerous = [&](GridCell c) { return danger[cell_index(game, c.col, c.row)] != 0; };
    // The grid test has to precede the lookup in the danger marks.
    if (!in_grid(game, here.col, here.row) || !dangerous(here)) return false;
    // The route itself may lead through endangered cells; only its end must be free of danger. As
    // the start is endangered, a result always carries a first step.
    const auto found = enemy_search(
        game, here, kNoDepthLimit, [&](GridCell c) { return enemy_rules::may_enter(game, def, c); },
        [&](GridCell c) { return !dangerous(c); });
    if (!found) return false;
    head_for(e, *found);
    return true;
}

// Follows the wall on its right-hand side: round an outer corner, else straight on, else left,
// else right, else back. False means all four ways are closed.
bool cogwheel_decide(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell here = enemy_cell(e);
    const Dir d = e.dir;
    const auto open = [&](GridCell c) { return enemy_rules::may_enter(game, def, c); };
    const GridCell right = enemy_rules::step_from(here, turn_right(d));
    const GridCell back_right = enemy_rules::step_from(right, dir_reverse(d));
    // The cell behind the right-hand one tells whether a wall has just ended. Without this test
    // the enemy would turn right at every step on open ground and circle on the spot.
    if (open(right) && !open(back_right)) {
        e.dir = turn_right(d);
        return true;
    }
    if (open(enemy_rules::step_from(here, d))) return true;
    if (open(enemy_rules::step_from(here, turn_left(d)))) {
        e.dir = turn_left(d);
        return true;
    }
    // Reached with ahead and left closed; here the right is taken even though no wall ended beside
    // it.
    if (open(right)) {
        e.dir = turn_right(d);
        return true;
    }
    if (open(enemy_rules::step_from(here, dir_reverse(d)))) {
        e.dir = dir_reverse(d);
        return true;
    }
    return false;
}

// Chooses a random standing player and drops the shadow on a random suitable cell near them. When
// nobody stands or no cell fits, only the timer is set, so the state stays and another try can
// follow after kShadowRetry steps.
void spider_place_shadow(Game& game, Enemy& e, const EnemyDef& def) {
    const StandingPlayers standing = standing_players(game.players);
    if (standing.count == 0) {
        e.timer = kShadowRetry;
        return;
    }
    const GridCell prey = standing.list[next_random(game) % standing.count].cell;
    // At least 2, since cells closer than 2 to any standing player are refused and a smaller reach
    // would leave nothing.
    const std::int32_t reach = std::max<std::int32_t>(def.alcance, 2);
    // Indexes without a grid test and relies on the clipped square below to hand it only cells
    // inside the grid.
    const auto fits = [&](GridCell c) {
        const std::size_t i = cell_index(game, c.col, c.row);
        if (game.tiles[i].kind != TileKind::Floor || game.flames[i].timer != 0) return false;
        if (enemy_rules::manhattan(c, prey) > reach || bomb_at(game, c.col, c.row)) return false;
        return std::none_of(standing.begin(), standing.end(),
                            [&](const StandingPlayer& p) { return enemy_rules::manhattan(p.cell, c) < 2; });
    };
    // Row-major over the square round the prey, which holds every cell in reach.
    const std::int32_t top = std::max(prey.row - reach, 0), bottom = std::min(prey.row + reach, game.height - 1);
    const std::int32_t left = std::max(prey.col - reach, 0), right = std::min(prey.col + reach, game.width - 1);
    const auto each_fit = [&](auto&& fn) {
        for (std::int32_t r = top; r <= bottom; ++r)
            for (std::int32_t c = left; c <= right; ++c)
                if (fits({c, r}) && fn(GridCell{c, r})) return;
    };
    std::uint64_t count = 0;
    // Returning false keeps the scan going, so this pass counts all fitting cells.
    each_fit([&](GridCell) { return ++count, false; });
    if (count == 0) {
        e.timer = kShadowRetry;
        return;
    }
    // Numbers the fitting cells from 0 and takes one in the second pass: with 5 cells and a draw
    // of 12, pick is 2, so two are skipped and the third is used. Nothing that fits looks at may
    // change between the passes, or the numbering no longer matches.
    std::uint64_t pick = next_random(game) % count;
    each_fit([&](GridCell c) {
        if (pick-- != 0) return false;
        enemy_rules::put_on_centre(e, c);
        return true;
    });
    enemy_rules::set_state(e, EnemyState::Shadow, def.aviso);
    const GridCell at = enemy_cell(e);
    game.events.push_back(ev::SpiderShadow{at.col, at.row});
}

// Keeps straight on while it can, then takes a side, and turns back only from a dead end. A random
// number is drawn only when both sides are open.
bool spider_decide(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell here = enemy_cell(e);
    if (enemy_rules::may_enter(game, def, enemy_rules::step_from(here, e.dir))) return true;
    const Dir l = turn_left(e.dir), r = turn_right(e.dir);
    const bool l_open = enemy_rules::may_enter(game, def, enemy_rules::step_from(here, l));
    const bool r_open = enemy_rules::may_enter(game, def, enemy_rules::step_from(here, r));
    if (l_open && r_open) {
        e.dir = (next_random(game) & 1) == 0 ? l : r;
        return true;
    }
    if (l_open || r_open) {
        e.dir = l_open ? l : r;
        return true;
    }
    const Dir back = dir_reverse(e.dir);
    if (!enemy_rules::may_enter(game, def, enemy_rules::step_from(here, back))) return false;
    e.dir = back;
    return true;
}

// With its timer out, it first looks for a player within alcance steps and whistles at the
// nearest. Otherwise it follows the rails, or makes for the nearest one when it stands beside the
// track.
bool brakeman_decide(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell here = enemy_cell(e);
    const auto may_cross = [&](GridCell c) { return enemy_rules::may_enter(game, def, c); };
    if (e.timer == 0) {
        const StandingPlayers standing = standing_players(game.players);
        const auto found = enemy_search(game, here, def.alcance, may_cross, [&](GridCell c) {
            return enemy_rules::standing_on(standing, c).has_value();
        });
        if (found) {
            head_for(e, *found);
            e.link = *enemy_rules::standing_on(standing, found->cell);
            enemy_rules::set_state(e, EnemyState::Whistling, def.aviso);
            game.events.push_back(ev::RailWhistle{here.col, here.row});
            // No way is chosen in this step: the whistle replaces the move.
            return false;
        }
    }
    const TrickCell under = trick_cell(game, here.col, here.row);
    if (under.tag == TrickTag::Rail) {
        std::array<bool, kDirCount> option{};
        std::optional<Dir> other;  // the first option that does not turn back
        const Dir d = e.dir, back = dir_reverse(e.dir);
        for (const Dir w : kAllDirs) {
            // The rail cell's first value has one bit per direction, at the position of the
            // direction's number. A way counts only if the rail leads there and the enemy may
            // enter the next cell.
            option[static_cast<std::size_t>(w)] = (under.first & (1u << static_cast<unsigned>(w))) != 0 &&
                                                  may_cross(enemy_rules::step_from(here, w));
            if (option[static_cast<std::size_t>(w)] && w != back && !other) other = w;
        }
        const auto has = [&](Dir w) { return option[static_cast<std::size_t>(w)]; };
        std::optional<Dir> go_on = other;
        // Straight on is preferred, then the first other way, and back only when it is the sole
        // one.
        if (has(d)) go_on = d;
        else if (!other && has(back)) go_on = back;
        const std::optional<Dir> turn = has(back) ? std::optional<Dir>(back) : other;
        std::optional<Dir> choice = go_on;
        // A station is where the brakeman may turn back.
        if ((under.second & 1) != 0) choice = (next_random(game) & 1) == 0 ? turn : go_on;
        // A rail cell with no usable exit, for instance because the next cell holds a bomb, falls
        // back to wandering.
        if (!choice) return enemy_rules::wander(game, e, def, enemy_rules::kFlyerKeep);
        e.dir = *choice;
        return true;
    }
    const auto rail = enemy_search(game, here, kBrakemanRailReach, may_cross, [&](GridCell c) {
        return trick_cell(game, c.col, c.row).tag == TrickTag::Rail;
    });
    if (!rail) return enemy_rules::wander(game, e, def, enemy_rules::kFlyerKeep);
    head_for(e, *rail);
    return true;
}

// Searches afresh each time, so the target is whichever standing player is nearest now and link
// follows it. With nobody within 30 steps it wanders and link keeps its old value.
bool brakeman_chase(Game& game, Enemy& e, const EnemyDef& def) {
    const StandingPlayers standing = standing_players(game.players);
    const auto found = enemy_search(
        game, enemy_cell(e), kBrakemanChaseReach,
        [&](GridCell c) { return enemy_rules::may_enter(game, def, c); },
        [&](GridCell c) { return enemy_rules::standing_on(standing, c).has_value(); });
    if (!found) return enemy_rules::wander(game, e, def, enemy_rules::kFlyerKeep);
    e.link = *enemy_rules::standing_on(standing, found->cell);
    head_for(e, *found);
    return true;
}

void ghost_vanish(Game& game, Enemy& e, const EnemyDef& def) {
    enemy_rules::set_state(e, EnemyState::Vanished, def.ausencia);
    const GridCell c = enemy_cell(e);
    game.events.push_back(ev::GhostVanished{c.col, c.row});
}

// Comes back only when no living player is within 1 of its cell; recarga then starts the next
// roaming spell.
void ghost_return(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell c = enemy_cell(e);
    // Its timer stays out, so it tries again next step.
    if (enemy_rules::living_player_within(game, c, 1)) return;
    enemy_rules::set_state(e, EnemyState::Roaming, def.recarga);
    game.events.push_back(ev::GhostAppeared{c.col, c.row});
}

// With the timer out, it surfaces at a standing player in one of the four neighbouring cells;
// otherwise it wanders.
bool eel_hunt(Game& game, Enemy& e, const EnemyDef& def) {
    if (e.timer == 0) {
        const GridCell here = enemy_cell(e);
        const StandingPlayers standing = standing_players(game.players);
        for (const Dir d : kAllDirs) {
            const GridCell n = enemy_rules::step_from(here, d);
            if (!enemy_rules::standing_on(standing, n)) continue;
            e.dir = d;
            // The target is fixed at the moment of surfacing, so a player who leaves the cell
            // during the warning does not take it along.
            e.target_col = n.col;
            e.target_row = n.row;
            enemy_rules::set_state(e, EnemyState::Surfaced, def.aviso);
            game.events.push_back(ev::EelSurfaced{here.col, here.row, n.col, n.row});
            return false;
        }
    }
    return enemy_rules::wander(game, e, def, enemy_rules::kFlyerKeep);
}

// Pursues one player and growls before changing to another. The searches are tried in order: the
// nearest player, the present prey, then a way past bombs; wandering comes last.
bool hound_decide(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell here = enemy_cell(e);
    // Between recalculations it runs straight on without searching; a blocked cell ahead forces a
    // new decision early.
    if (e.timer != 0 && enemy_rules::may_enter(game, def, enemy_rules::step_from(here, e.dir))) return true;
    const StandingPlayers standing = standing_players(game.players);
    const auto may_cross = [&](GridCell c) { return enemy_rules::may_enter(game, def, c); };
    const auto on_player = [&](GridCell c) { return enemy_rules::standing_on(standing, c).has_value(); };
    if (const auto nearest = enemy_search(game, here, kHoundReach, may_cross, on_player)) {
        const std::uint8_t n = *enemy_rules::standing_on(standing, nearest->cell);
        std::optional<Dir> way = nearest->first;
        bool keep_prey = e.link == n;
        const StandingPlayer* prey = nullptr;
        // prey stays null when link is negative or the remembered player no longer stands, which
        // leaves the hound free to change.
        for (const StandingPlayer& p : standing)
            if (e.link >= 0 && p.slot == e.link) prey = &p;
        if (!keep_prey && prey) {
            const GridCell prey_cell = prey->cell;
            const auto to_prey =
                enemy_search(game, here, kHoundReach, may_cross, [&](GridCell c) { return c == prey_cell; });
            // Someone nearer wins only by more than two steps. With the nearest at 3, a prey at 5
            // is kept (3 + 2 >= 5) and one at 6 is given up, so the hound does not waver between
            // two players at similar distances.
            if (to_prey && nearest->depth + kHoundMargin >= to_prey->depth) {
                keep_prey = true;
                way = to_prey->first;
            }
        }
        if (keep_prey) {
            e.timer = def.recalcula;
            // There is no first step when the prey shares the hound's cell; the direction then
            // stays.
            if (way) e.dir = *way;
            return true;
        }
        // The first prey after none is also greeted with a growl, since link cannot match a slot
        // while it is -1.
        e.link = n;
        enemy_rules::set_state(e, EnemyState::Growling, def.aviso);
        game.events.push_back(ev::HoundGrowled{here.col, here.row});
        return false;
    }
    // Over open ground past bombs (a way a bomb closes opens when it goes
    // off), never into the boss's body or a sleeping mimic.
    const auto around = [&](GridCell c) {
        return ramal_ground(game.tiles[cell_index(game, c.col, c.row)].kind) && !boss_body_on(game, c.col, c.row) &&
               !mimic_asleep_on(game, c.col, c.row);
    };
    if (const auto found = enemy_search(game, here, kHoundReach, around, on_player)) {
        head_for(e, *found);
        // The way may start with a cell the hound cannot enter yet. It then faces that cell and
        // answers false.
        return enemy_rules::may_enter(game, def, enemy_rules::step_from(here, e.dir));
    }
    // Forgetting the prey makes the next player found count as new.
    e.link = -1;
    return enemy_rules::wander(game, e, def, enemy_rules::kFlyerKeep);
}

}  // namespace kestrova::core

// The state machine every enemy shares: the timed transitions, the decision on
// a cell centre for the moving states and the roaming decision (light a
// barrel, eat, pause, wander). The kinds with rules of their own add them in
// decide_enemy_move and enemy_state_step.
#include "core/campaign/enemy_brains.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/campaign/enemy_hits.hpp"
#include "core/campaign/enemy_run.hpp"
#include "core/campaign/enemy_spawn.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/escorada.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kDazedSteps = 75;
// The timer a dazed enemy carries back into Roaming, longer than the daze itself.
constexpr std::uint16_t kAfterDaze = 90;
constexpr std::uint16_t kIgniteSteps = 24;
constexpr std::uint16_t kFallSteps = 16;
constexpr std::uint16_t kLandedSteps = 24;
constexpr std::uint16_t kNestWarning = 40;
constexpr std::uint16_t kNestRecount = 60;
constexpr std::uint16_t kNestRetry = 30;
constexpr std::uint32_t kKeep = 60;
constexpr std::uint32_t kFlyerKeep = 70;

// Replaces state and timer together. Transitions that write e.state directly, such as Warning to
// Charging, mean to leave the timer as it is.
void set_state(Enemy& e, EnemyState s, std::uint16_t timer) {
    e.state = code(s);
    e.timer = timer;
}

bool is(const Enemy& e, EnemyState s) { return e.state == code(s); }

GridCell ahead_of(const Enemy& e) {
    const GridCell c = enemy_cell(e);
    return {c.col + dir_dx(e.dir), c.row + dir_dy(e.dir)};
}

bool may_enter(const Game& game, const EnemyDef& def, GridCell c) {
    return enemy_can_enter(game, def.dinamite_segura, def.cerebro, c.col, c.row);
}

// When no direction is offered, the facing stays unchanged and false tells move_enemy to stop for
// this step.
bool wander(Game& game, Enemy& e, const EnemyDef& def, std::uint32_t keep) {
    const auto d = wander_direction(game, def.dinamite_segura, def.cerebro, e, keep);
    if (!d) return false;
    e.dir = *d;
    return true;
}

std::uint32_t own_keep(const EnemyDef& def) {
    return def.cerebro == EnemyBrain::Sobrevoa ? kFlyerKeep : kKeep;
}

// The order sets the priority: a barrel to light, then something to eat, then a rest, then a
// direction. The first three change the state and return false, which holds the enemy on its
// centre.
bool roaming_decision(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell c = enemy_cell(e);
    if (def.acende) {
        // The first barrel in kAllDirs order is taken, and the enemy turns to face it.
        for (const Dir d : kAllDirs) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            if (tile_at(game, n.col, n.row).kind != TileKind::Barrel) continue;
            e.dir = d;
            set_state(e, EnemyState::Igniting, kIgniteSteps);
            break_tile(game, n.col, n.row, kEnemySlot);
            game.events.push_back(ev::EnemyIgnited{c.col, c.row});
            return false;
        }
    }
    // come is both the switch for eating and the number of steps it takes.
    if (def.come > 0) {
        const GridCell a = ahead_of(e);
        if (termite_can_eat(game, a)) {
            set_state(e, EnemyState::Eating, def.come);
            game.events.push_back(ev::TermiteEating{a.col, a.row});
            return false;
        }
    }
    // pausa is a percentage rolled at each centre that gets this far: with 15, draws of 0 to 14
    // out of 0 to 99 make it rest. Kinds with no pausa, or with escalda set, draw no number here,
    // so they leave the random sequence untouched.
    if (def.pausa > 0 && def.escalda == 0 && is(e, EnemyState::Roaming)) {
        if (next_random(game) % 100 < def.pausa) {
            set_state(e, EnemyState::Resting, def.pausa_passos);
            return false;
        }
    }
    return wander(game, e, def, own_keep(def));
}

void eat(Game& game, const Enemy& e) {
    const GridCell a = ahead_of(e);
    // The cell was edible when eating began but may have changed since, so it is tested again; if
    // it fails, nothing is eaten and no event goes out.
    if (!termite_can_eat(game, a)) return;
    Tile& tile = game.tiles[cell_index(game, a.col, a.row)];
    // A prop is handed to crack_prop, while a crate is replaced by floor at once.
    if (tile.kind == TileKind::Prop)
        crack_prop(game, a.col, a.row, kEnemySlot);
    else if (tile.kind == TileKind::Crate)
        tile = floor_tile();
    game.events.push_back(ev::TermiteAte{a.col, a.row});
}

// A stowaway on its cart: carried along, off again when the cart stops or is
// gone, or after its time.
void ride(Game& game, Enemy& e, const EnemyDef& def, bool timer_ends) {
    const Trolley* cart = nullptr;
    if (const auto* ramal = std::get_if<trick_state::Ramal>(&game.trick_state);
        ramal && e.link >= 0 && static_cast<std::size_t>(e.link) < ramal->trolleys.size())
        cart = &ramal->trolleys[static_cast<std::size_t>(e.link)];
    // Snapping to the centre lets the next roaming move begin with a decision, because move_enemy
    // asks for one only on an exact centre. The timer is not touched here.
    const auto get_off = [&] {
        e.x = cell_centre(cell_of(e.x));
        e.y = cell_centre(cell_of(e.y));
        e.state = code(EnemyState::Roaming);
        e.cooldown = def.recarga;
    };
    // A cart that stops or disappears ends the ride early, so the steps left on the timer are
    // dropped.
    if (!cart || cart->stopped) {
        get_off();
        e.timer = 0;
        return;
    }
    e.x = cart->x;
    e.y = cart->y;
    e.dir = cart->dir;
    // Checked after the cart's position is copied, so the enemy gets off at the cell the cart has
    // reached now.
    if (timer_ends) get_off();
}

bool player_within(const Game& game, GridCell c, std::int32_t reach) {
    for (const StandingPlayer& p : standing_players(game.players))
        if (std::abs(p.cell.col - c.col) + std::abs(p.cell.row - c.row) <= reach) return true;
    return false;
}

// These four kinds do not walk in the Roaming state. Torre aims there instead, and the others are
// left standing by enemy_state_step.
bool moves_when_roaming(EnemyBrain b) {
    return b != EnemyBrain::Torre && b != EnemyBrain::Salta && b != EnemyBrain::Copia &&
           b != EnemyBrain::Gera;
}

void move_at_speed(Game& game, Enemy& e, const EnemyDef& def) {
    const std::int32_t s = enemy_speed(e, def);
    // A speed below 1 means no movement and no decision either, so an enemy on a centre does not
    // turn or roll for a rest.
    if (s >= 1) move_enemy(game, e, def, s);
}

}  // namespace

// Called by move_enemy on an exact cell centre. False ends the enemy's movement for this step and
// drops the rest of its budget; states not listed here get false and stand still.
bool decide_enemy_move(Game& game, Enemy& e, const EnemyDef& def) {
    switch (static_cast<EnemyState>(e.state)) {
        case EnemyState::Charging: {
            // A charge does not turn: it goes on while the next cell is open and otherwise ends in
            // a daze.
            if (may_enter(game, def, ahead_of(e))) return true;
            set_state(e, EnemyState::Dazed, kDazedSteps);
            const GridCell c = enemy_cell(e);
            game.events.push_back(ev::EnemyBump{c.col, c.row});
            return false;
        }
        case EnemyState::Fleeing:
        case EnemyState::Chasing:
        case EnemyState::Submerged:
            return wander(game, e, def, own_keep(def));
        case EnemyState::Roaming:
            return roaming_decision(game, e, def);
        default:
            return false;
    }
}

// Spends the step's distance in pieces that end at cell centres, so that a fast enemy does not
// skip a decision. At x = 370 going right with speed 20, it walks 14 units to the centre at 384,
// decides there, and uses the other 6 in the direction chosen.
void move_enemy(Game& game, Enemy& e, const EnemyDef& def, std::int32_t speed) {
    std::int32_t budget = speed;
    while (budget > 0) {
        // A cell is 256 units wide with its centre at 128, so the low byte of both coordinates
        // tells whether the enemy is exactly on one.
        if ((e.x & 255) == 128 && (e.y & 255) == 128 && !decide_enemy_move(game, e, def)) return;
        std::int32_t& along = dir_is_vertical(e.dir) ? e.y : e.x;
        const std::int32_t centre = cell_centre(cell_of(along));
        // The next cell matters only from the centre onward; an enemy still short of its centre
        // can walk up to it whatever lies beyond.
        if ((along - centre) * dir_sign(e.dir) >= 0) {
            if (!may_enter(game, def, ahead_of(e))) {
                // The decision above covers a charger on a centre; this covers one already past it
                // when the way ahead closes.
                if (is(e, EnemyState::Charging)) {
                    set_state(e, EnemyState::Dazed, kDazedSteps);
                    const GridCell c = enemy_cell(e);
                    game.events.push_back(ev::EnemyBump{c.col, c.row});
                }
                // Past the centre, turning round makes the centre just left the next goal, so the
                // enemy walks back to it.
                e.dir = dir_reverse(e.dir);
            }
        }
        std::int32_t& axis = dir_is_vertical(e.dir) ? e.y : e.x;
        const std::int32_t here = cell_centre(cell_of(axis));
        // Worked out again because the turn above flips the sign. At or past the centre the goal
        // is the next cell's centre, before it the centre of this cell.
        const bool reached = (axis - here) * dir_sign(e.dir) >= 0;
        const std::int32_t goal = reached ? here + kCellUnits * dir_sign(e.dir) : here;
        // At least 1, so that each pass uses up some of the budget and the loop ends.
        const std::int32_t distance = std::max(std::abs(goal - axis), 1);
        const std::int32_t step = std::min(budget, distance);
        axis += step * dir_sign(e.dir);
        budget -= step;
    }
}

// Carries out one step of the enemy's current state. timer_ends comes from the caller and marks
// the step in which the state's time is up; most timed states do nothing until then. The index
// must be valid and the match must hold a LevelState.
void enemy_state_step(Game& game, std::size_t index, const EnemyDef& def, bool timer_ends) {
    Enemy& e = std::get<LevelState>(game.mode_state).enemies[index];
    const GridCell c = enemy_cell(e);
    switch (static_cast<EnemyState>(e.state)) {
        case EnemyState::Roaming:
            if (def.cerebro == EnemyBrain::Torre)
                tower_aim(game, e, def);
            else if (moves_when_roaming(def.cerebro))
                move_at_speed(game, e, def);
            break;
        case EnemyState::Warning:
            // Only the state changes. Charging has no time limit in this switch and ends when the
            // way is blocked.
            if (timer_ends) e.state = code(EnemyState::Charging);
            break;
        case EnemyState::Charging:
        case EnemyState::Submerged:
            move_at_speed(game, e, def);
            break;
        case EnemyState::Fleeing:
        case EnemyState::Chasing:
            // The step in which the time runs out is spent on the change of state, without moving.
            if (timer_ends)
                set_state(e, EnemyState::Roaming, def.recarga);
            else
                move_at_speed(game, e, def);
            break;
        case EnemyState::Resting:
        case EnemyState::Igniting:
        case EnemyState::Waking:
        case EnemyState::Growling:
            if (timer_ends) e.state = code(EnemyState::Roaming);
            break;
        case EnemyState::Dazed:
            // Unlike the group above, a dazed enemy gets a fresh timer on its way back to Roaming.
            if (timer_ends) set_state(e, EnemyState::Roaming, kAfterDaze);
            break;
        case EnemyState::Aiming:
            if (!timer_ends) break;
            set_state(e, EnemyState::Firing, def.disparo);
            // reto changes only which event is sent; the firing time is the same.
            if (def.reto)
                game.events.push_back(ev::WhipCracked{c.col, c.row});
            else
                game.events.push_back(ev::RayFired{c.col, c.row});
            break;
        case EnemyState::Firing:
        case EnemyState::Scalding:
            if (timer_ends) set_state(e, EnemyState::Roaming, def.recarga);
            break;
        case EnemyState::Eating:
            if (!timer_ends) break;
            eat(game, e);
            e.state = code(EnemyState::Roaming);
            break;
        case EnemyState::Shadow:
            if (timer_ends) set_state(e, EnemyState::Falling, kFallSteps);
            break;
        case EnemyState::Falling:
            if (!timer_ends) break;
            set_state(e, EnemyState::Landed, kLandedSteps);
            game.events.push_back(ev::SpiderLanded{c.col, c.row});
            break;
        case EnemyState::Landed:
            if (!timer_ends) break;
            e.state = code(EnemyState::Roaming);
            // A Salta enemy uses the roaming timer as the pause before its next leap.
            if (def.cerebro == EnemyBrain::Salta) e.timer = def.pausa_passos;
            // Landing from a jump starts the same cooldown as getting off a cart.
            if (def.carona) e.cooldown = def.recarga;
            break;
        case EnemyState::Whistling:
            if (timer_ends) set_state(e, EnemyState::Chasing, def.persegue);
            break;
        case EnemyState::CloudWarning:
            if (!timer_ends) break;
            set_state(e, EnemyState::Scalding, def.escalda);
            game.events.push_back(ev::CloudHisses{c.col, c.row});
            break;
        case EnemyState::Surfaced:
            if (!timer_ends) break;
            set_state(e, EnemyState::Biting, def.disparo);
            game.events.push_back(ev::EelBit{c.col, c.row});
            break;
        case EnemyState::Biting:
            // Biting leads back to Submerged rather than to Roaming, with recarga as the time
            // under water.
            if (timer_ends) set_state(e, EnemyState::Submerged, def.recarga);
            break;
        case EnemyState::Crouching:
            if (!timer_ends) break;
            set_state(e, EnemyState::Leaping, def.salto);
            game.events.push_back(ev::FrogLeaped{c.col, c.row});
            break;
        case EnemyState::Riding:
        case EnemyState::JumpWarning:
            ride(game, e, def, timer_ends);
            break;
        case EnemyState::Asleep:
            // Sleep has no end of its own: standing players are looked for each step, and a reach
            // of 0 counts as 1.
            if (player_within(game, c, std::max<std::int32_t>(def.alcance, 1))) {
                set_state(e, EnemyState::Waking, def.aviso);
                game.events.push_back(ev::MimicWoke{c.col, c.row});
            }
            break;
        default:
            break;  // the states whose kinds bring their own rules
    }
}

// Each nest alternates between Roaming, where it counts its children, and Spawning, where it
// releases one. It acts only with its timer at 0, so setting the timer is what spaces out the
// visits.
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
        if (is(nest, EnemyState::Roaming)) {
            // Children are found by their parent id in the level's whole enemy list, so a place
            // frees up once a child is no longer in it.
            const auto children = std::count_if(level.enemies.begin(), level.enemies.end(),
                                                [&](const Enemy& o) { return o.parent == nest.id; });
            if (children < std::max<std::uint8_t>(def->max_gerados, 1)) {
                set_state(nest, EnemyState::Spawning, kNestWarning);
                game.events.push_back(ev::NestSpawning{c.col, c.row});
            } else {
                nest.timer = kNestRecount;
            }
            continue;
        }
        if (!is(nest, EnemyState::Spawning)) continue;
        std::array<std::uint8_t, 32> kinds{};
        std::size_t n = 0;
        // Each name becomes the position of the first definition with that id. Unknown names add
        // nothing, and repeated ones raise the odds of that kind.
        for (const std::string& name : def->gera)
            for (std::size_t k = 0; k < defs.size() && n < kinds.size(); ++k)
                if (defs[k].id == name) {
                    kinds[n++] = static_cast<std::uint8_t>(k);
                    break;
                }
        bool spawned = false;
        // With no usable kind the draws are skipped, which also avoids a modulo by zero, and the
        // nest waits kNestRetry steps.
        if (n > 0) {
            const std::uint8_t kind = kinds[next_random(game) % n];
            const EnemyDef& child = defs[kind];
            const auto d = static_cast<std::uint8_t>(next_random(game) % 4);
            const std::uint16_t nest_id = nest.id;
            // The drawn way, the next, the one two codes on, the one before.
            for (const std::uint8_t k :
                 {d, std::uint8_t((d + 1) % 4), std::uint8_t(d ^ 2), std::uint8_t((d + 3) % 4)}) {
                const Dir way = static_cast<Dir>(k);
                const GridCell t{c.col + dir_dx(way), c.row + dir_dy(way)};
                if (!enemy_can_enter(game, child.dinamite_segura, child.cerebro, t.col, t.row)) continue;
                // A cell that is still burning is passed over, so the child does not appear in
                // flames.
                if (game.flames[cell_index(game, t.col, t.row)].timer != 0) continue;
                const bool taken =
                    std::any_of(game.players.begin(), game.players.end(),
                                [&](const Player& p) {
                                    return p.alive && cell_of(p.x) == t.col && cell_of(p.y) == t.row;
                                }) ||
                    std::any_of(level.enemies.begin(), level.enemies.end(),
                                [&](const Enemy& o) { return enemy_cell(o) == t; });
                if (taken) continue;
                spawned = spawn_enemy(game, kind, t.col, t.row, way, nest_id);
                // Only one cell is used per attempt, whether or not spawn_enemy succeeds.
                break;
            }
        }
        // spawn_enemy may grow the list and move its elements, so the nest is fetched again by
        // index instead of through the old reference.
        Enemy& again = level.enemies[i];
        set_state(again, EnemyState::Roaming, spawned ? def->recarga : kNestRetry);
    }
}

}  // namespace kestrova::core

// The state machine every enemy shares: the timed transitions of the 32
// states, the decision on a cell centre for the moving states and the roaming
// decision (light a barrel, eat, pause, wander). The kinds' own rules are in
// ramais.cpp (the walkers) and ramais_fundo.cpp (toads, mimics, echoes,
// nests, stowaways).
#include "core/campaign/enemies/enemy_brains.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/campaign/enemies/enemy_hits.hpp"
#include "core/campaign/enemies/enemy_rules.hpp"
#include "core/campaign/enemies/ramais.hpp"
#include "core/campaign/enemies/ramais_fundo.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/escorada.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kDazedSteps = 75;
constexpr std::uint16_t kAfterDaze = 90;
constexpr std::uint16_t kIgniteSteps = 24;
constexpr std::uint16_t kFallSteps = 16;
constexpr std::uint16_t kLandedSteps = 24;

// Ends a charge against an obstacle. When the daze runs out, enemy_state_step returns the enemy to
// Roaming with 90 more steps on its timer, and roaming_rule lets a charger scan again once that
// timer is 0.
void bump(Game& game, Enemy& e) {
    enemy_rules::set_state(e, EnemyState::Dazed, kDazedSteps);
    const GridCell c = enemy_cell(e);
    game.events.push_back(ev::EnemyBump{c.col, c.row});
}

// Tries lighting a barrel, eating, resting and wandering in that order, and the first that applies
// wins. False tells move_enemy to drop the rest of this step's movement, as a state just entered
// keeps the enemy where it is.
bool roaming_decision(Game& game, Enemy& e, const EnemyDef& def) {
    const GridCell c = enemy_cell(e);
    if (def.acende) {
        for (const Dir d : kAllDirs) {
            const GridCell n = enemy_rules::step_from(c, d);
            if (tile_at(game, n.col, n.row).kind != TileKind::Barrel) continue;
            e.dir = d;
            enemy_rules::set_state(e, EnemyState::Igniting, kIgniteSteps);
            // The barrel is broken as Igniting begins; the 24 steps that follow merely hold the
            // enemy in place.
            break_tile(game, n.col, n.row, kEnemySlot);
            game.events.push_back(ev::EnemyIgnited{c.col, c.row});
            return false;
        }
    }
    if (def.come > 0) {
        const GridCell a = enemy_rules::ahead_of(e);
        if (termite_can_eat(game, a)) {
            // This just starts the meal. The tile stays as it is until the timer ends and eat()
            // runs.
            enemy_rules::set_state(e, EnemyState::Eating, def.come);
            game.events.push_back(ev::TermiteEating{a.col, a.row});
            return false;
        }
    }
    // Enemies with escalda are left out because cloud_stop_roll takes pausa for its own roll.
    if (def.pausa > 0 && def.escalda == 0 && enemy_rules::is(e, EnemyState::Roaming)) {
        // pausa is a chance in percent per decision: at 5, the remainders 0 to 4 start a rest. The
        // number is drawn only when the tests above pass, so reordering them changes how many
        // draws the match makes.
        if (next_random(game) % 100 < def.pausa) {
            enemy_rules::set_state(e, EnemyState::Resting, def.pausa_passos);
            return false;
        }
    }
    return enemy_rules::wander(game, e, def, enemy_rules::own_keep(def));
}

// The brain's own rule in Roaming, falling through to the roaming decision
// where the brain has none or its rule does not act.
bool roaming_rule(Game& game, Enemy& e, const EnemyDef& def) {
    // Investe, Sobrevoa and Bombardeia go on to the shared decision when their rule does not act,
    // while the four brains that return directly replace it altogether. The timer tests hold back
    // chargers and sappers through the wait that recarga or a daze leaves behind.
    switch (def.cerebro) {
        case EnemyBrain::Investe:
            if (e.timer == 0 && charger_scan(game, e, def)) return false;
            break;
        case EnemyBrain::Sobrevoa:
            if (def.escalda > 0 && cloud_stop_roll(game, e, def.pausa, def.aviso)) return false;
            break;
        case EnemyBrain::Bombardeia:
            if (e.timer == 0 && sapper_try_plant(game, e, def)) return false;
            break;
        case EnemyBrain::Patrulha:
            return cogwheel_decide(game, e, def);
        case EnemyBrain::CaiDoTeto:
            return spider_decide(game, e, def);
        case EnemyBrain::AndaNoTrilho:
            return brakeman_decide(game, e, def);
        case EnemyBrain::Caca:
            return hound_decide(game, e, def);
        default:
            break;
    }
    return roaming_decision(game, e, def);
}

void eat(Game& game, const Enemy& e) {
    const GridCell a = enemy_rules::ahead_of(e);
    // Asked again because the tile ahead may have changed since the meal began; then nothing is
    // eaten and no event is sent.
    if (!termite_can_eat(game, a)) return;
    Tile& tile = game.tiles[cell_index(game, a.col, a.row)];
    // A crate is overwritten straight through the reference, so its row has to be marked as
    // written here.
    mark_row_written(game.written, a.row);
    if (tile.kind == TileKind::Prop)
        crack_prop(game, a.col, a.row, kEnemySlot);
    else if (tile.kind == TileKind::Crate)
        tile = floor_tile();
    game.events.push_back(ev::TermiteAte{a.col, a.row});
}

// roaming_step returns before this test for Torre, Salta and Copia, so there it is Gera that the
// test keeps in place.
bool moves_when_roaming(EnemyBrain b) {
    return b != EnemyBrain::Torre && b != EnemyBrain::Salta && b != EnemyBrain::Copia && b != EnemyBrain::Gera;
}

void move_at_speed(Game& game, Enemy& e, const EnemyDef& def) {
    const std::int32_t s = enemy_speed(e, def);
    // A speed below 1 skips the decision on the cell centre as well as the movement.
    if (s >= 1) move_enemy(game, e, def, s);
}

void roaming_step(Game& game, Enemy& e, const EnemyDef& def, bool timer_ends) {
    switch (def.cerebro) {
        case EnemyBrain::Salta:
            if (timer_ends) toad_choose_leap(game, e, def);
            return;
        case EnemyBrain::Copia:
            echo_follow(game, e, def);
            return;
        case EnemyBrain::Torre:
            tower_aim(game, e, def);
            return;
        case EnemyBrain::Atravessa:
            // A ghost whose timer ends vanishes instead of moving in that step; until then it
            // walks like the others.
            if (timer_ends) {
                ghost_vanish(game, e, def);
                return;
            }
            break;
        default:
            break;
    }
    if (moves_when_roaming(def.cerebro)) move_at_speed(game, e, def);
}

}  // namespace

// Asked by move_enemy on an exact cell centre. True lets the enemy go on along e.dir, which the
// rules may have changed; false ends its movement for this step. States without a case here give
// false, so an enemy that changes state in mid-step stops at the next centre.
bool decide_enemy_move(Game& game, Enemy& e, const EnemyDef& def) {
    switch (static_cast<EnemyState>(e.state)) {
        case EnemyState::Charging:
            // A charge keeps its direction: it goes straight on or ends in a daze.
            if (enemy_rules::may_enter(game, def, enemy_rules::ahead_of(e))) return true;
            bump(game, e);
            return false;
        case EnemyState::Fleeing:
            if (def.cerebro == EnemyBrain::Bombardeia) return sapper_flee(game, e, def);
            return enemy_rules::wander(game, e, def, enemy_rules::own_keep(def));
        case EnemyState::Chasing:
            if (def.cerebro == EnemyBrain::AndaNoTrilho) return brakeman_chase(game, e, def);
            return enemy_rules::wander(game, e, def, enemy_rules::own_keep(def));
        case EnemyState::Submerged:
            if (def.cerebro == EnemyBrain::Nada) return eel_hunt(game, e, def);
            return enemy_rules::wander(game, e, def, enemy_rules::own_keep(def));
        case EnemyState::Roaming:
            return roaming_rule(game, e, def);
        default:
            return false;
    }
}

// Spends the speed in pieces that stop at cell centres, so a fast enemy cannot skip a decision.
// Going right from x = 128 with speed 300, it moves 256 to the centre at 384, decides again, and
// moves the remaining 44 to 428. Whatever is left when a decision says no is lost.
void move_enemy(Game& game, Enemy& e, const EnemyDef& def, std::int32_t speed) {
    std::int32_t budget = speed;
    while (budget > 0) {
        if ((e.x & 255) == 128 && (e.y & 255) == 128 && !decide_enemy_move(game, e, def)) return;
        std::int32_t& along = dir_is_vertical(e.dir) ? e.y : e.x;
        const std::int32_t centre = cell_centre(cell_of(along));
        // At or past the centre, the cell ahead is checked again, since it may have been blocked
        // after the decision. An enemy at x = 138 going right then turns round and heads back to
        // 128; a charging one is dazed too, but still spends the rest of this step's budget on the
        // way back.
        if ((along - centre) * dir_sign(e.dir) >= 0) {
            if (!enemy_rules::may_enter(game, def, enemy_rules::ahead_of(e))) {
                if (enemy_rules::is(e, EnemyState::Charging)) bump(game, e);
                e.dir = dir_reverse(e.dir);
            }
        }
        std::int32_t& axis = dir_is_vertical(e.dir) ? e.y : e.x;
        const std::int32_t here = cell_centre(cell_of(axis));
        const bool reached = (axis - here) * dir_sign(e.dir) >= 0;
        const std::int32_t goal = reached ? here + kCellUnits * dir_sign(e.dir) : here;
        // Cutting the step at the goal makes the enemy land exactly on the centre, which the test
        // at the top of the loop needs. The minimum of 1 makes the budget shrink on each pass, so
        // the loop ends.
        const std::int32_t distance = std::max(std::abs(goal - axis), 1);
        const std::int32_t step = std::min(budget, distance);
        axis += step * dir_sign(e.dir);
        budget -= step;
    }
}

// Runs one enemy's state for one step; timer_ends says that the state's time is up. Transitions
// through set_state give the new state a time of its own, while those that write e.state alone
// start no new wait.
void enemy_state_step(Game& game, std::size_t index, const EnemyDef& def, bool timer_ends) {
    Enemy& e = std::get<LevelState>(game.mode_state).enemies[index];
    // Read before anything moves, so the events below name the cell where the enemy began the
    // step.
    const GridCell c = enemy_cell(e);
    switch (static_cast<EnemyState>(e.state)) {
        case EnemyState::Roaming:
            roaming_step(game, e, def, timer_ends);
            break;
        case EnemyState::Warning:
            // The charge gets no time limit: move_enemy ends it when the way ahead is blocked.
            if (timer_ends) e.state = code(EnemyState::Charging);
            break;
        case EnemyState::Charging:
        case EnemyState::Submerged:
            move_at_speed(game, e, def);
            break;
        case EnemyState::Fleeing:
        case EnemyState::Chasing:
            // recarga becomes the timer of Roaming, which keeps a sapper from planting again at
            // once.
            if (timer_ends)
                enemy_rules::set_state(e, EnemyState::Roaming, def.recarga);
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
            if (timer_ends) enemy_rules::set_state(e, EnemyState::Roaming, kAfterDaze);
            break;
        case EnemyState::Planting:
            if (timer_ends) sapper_plant(game, e, def);
            break;
        case EnemyState::Aiming:
            if (!timer_ends) break;
            enemy_rules::set_state(e, EnemyState::Firing, def.disparo);
            if (def.reto)
                game.events.push_back(ev::WhipCracked{c.col, c.row});
            else
                game.events.push_back(ev::RayFired{c.col, c.row});
            break;
        case EnemyState::Firing:
        case EnemyState::Scalding:
            if (timer_ends) enemy_rules::set_state(e, EnemyState::Roaming, def.recarga);
            break;
        case EnemyState::Eating:
            if (!timer_ends) break;
            // Must run before the state changes back, while the enemy still faces the tile it was
            // eating.
            eat(game, e);
            e.state = code(EnemyState::Roaming);
            break;
        case EnemyState::Hidden:
            if (timer_ends) spider_place_shadow(game, e, def);
            break;
        case EnemyState::Shadow:
            if (timer_ends) enemy_rules::set_state(e, EnemyState::Falling, kFallSteps);
            break;
        case EnemyState::Falling:
            if (!timer_ends) break;
            enemy_rules::set_state(e, EnemyState::Landed, kLandedSteps);
            game.events.push_back(ev::SpiderLanded{c.col, c.row});
            break;
        case EnemyState::Landed:
            if (!timer_ends) break;
            e.state = code(EnemyState::Roaming);
            // A toad in Roaming picks its next leap when its timer ends, so the pause between
            // leaps has to be set here.
            if (def.cerebro == EnemyBrain::Salta) e.timer = def.pausa_passos;
            if (def.carona) e.cooldown = def.recarga;
            break;
        case EnemyState::Whistling:
            if (timer_ends) enemy_rules::set_state(e, EnemyState::Chasing, def.persegue);
            break;
        case EnemyState::Riding:
            stowaway_ride(game, e, def, timer_ends);
            break;
        case EnemyState::JumpWarning:
            stowaway_jump_warning(game, e, def, timer_ends);
            break;
        case EnemyState::Vanished:
            if (timer_ends) ghost_return(game, e, def);
            break;
        case EnemyState::CloudWarning:
            if (!timer_ends) break;
            enemy_rules::set_state(e, EnemyState::Scalding, def.escalda);
            game.events.push_back(ev::CloudHisses{c.col, c.row});
            break;
        case EnemyState::Surfaced:
            if (!timer_ends) break;
            enemy_rules::set_state(e, EnemyState::Biting, def.disparo);
            game.events.push_back(ev::EelBit{c.col, c.row});
            break;
        case EnemyState::Biting:
            // An eel goes back to Submerged, where it hunts, and not to Roaming like most other
            // attackers.
            if (timer_ends) enemy_rules::set_state(e, EnemyState::Submerged, def.recarga);
            break;
        case EnemyState::Crouching:
            if (!timer_ends) break;
            enemy_rules::set_state(e, EnemyState::Leaping, def.salto);
            game.events.push_back(ev::FrogLeaped{c.col, c.row});
            break;
        case EnemyState::Leaping:
            // The leap, like the ride and the jump warning above, needs work on each step, so its
            // function gets timer_ends instead of being called when the time is up.
            toad_leaping(game, e, def, timer_ends);
            break;
        case EnemyState::Asleep:
            // Sleeping mimics and waiting echoes ignore the timer here; their functions look for
            // the moment to act on each step.
            mimic_wake_check(game, e, def);
            break;
        case EnemyState::EchoWaiting:
            echo_wait(game, e, def);
            break;
        case EnemyState::Spawning:
            break;  // the nests' own pass after every enemy has stepped
    }
}

}  // namespace kestrova::core

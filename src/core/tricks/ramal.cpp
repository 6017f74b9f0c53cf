/*
 * Runs the trolleys that circulate on the rails, pick up bombs and run miners over. trolleys_roll
 * moves them all and then boards the bombs within reach, ride_trolley brings each boarded bomb to
 * its trolley's position, and trolleys_run_over hits miners where the trolleys have ended up. The
 * last two read positions that trolleys_roll has stored, so they belong after it in a step. A bomb
 * refers to its trolley by list index, so the list must keep its order.
 */
#include "core/tricks/ramal.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/game/deaths.hpp"
#include "core/game/player_turn.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace {

// One bit per side, so links add up: 9 joins up and right.
constexpr std::uint8_t kLinkUp = 1, kLinkDown = 2, kLinkLeft = 4, kLinkRight = 8;

// A trolley that is waiting or stopped neither picks up bombs nor hurts miners.
bool rolling(const Trolley& t) { return t.wait == 0 && !t.stopped; }

// Takes the first linked side in the order up, down, left, right, and turns back only when no
// other way is linked. Links 13 (up, left, right) entered heading right lead up, not straight on;
// links 2 entered heading up lead back down.
Dir turn_at(std::uint8_t links, Dir dir) {
    if ((links & kLinkUp) && dir != Dir::Down) return Dir::Up;
    if ((links & kLinkDown) && dir != Dir::Up) return Dir::Down;
    if ((links & kLinkLeft) && dir != Dir::Right) return Dir::Left;
    if (links & kLinkRight) return Dir::Right;
    return dir_reverse(dir);
}

bool way_ahead(const Game& game, std::int32_t col, std::int32_t row, Dir dir) {
    return open_cell(game, col + dir_dx(dir), row + dir_dy(dir));
}

}  // namespace

std::vector<Trolley> starting_trolleys(const Game& game) {
    std::vector<Trolley> out;
    // Levels with a boss start without trolleys.
    if (const auto* level = mode_as<LevelState>(game); level && level->boss) return out;
    const MapLayout& layout = trick_grid(game);
    const bool royale = game.mode == Mode::BattleRoyale;
    for (std::int32_t r = 0; r < layout.height; ++r) {
        for (std::int32_t c = 0; c < layout.width; ++c) {
            const auto i = static_cast<std::size_t>(c + r * layout.width);
            if (layout.cells[i].kind != CellKind::Station) continue;
            Trolley t;
            t.x = cell_centre(c);
            t.y = cell_centre(r);
            t.wait = kStationWait;
            const TrickCell rail = i < layout.trick_cells.size() ? layout.trick_cells[i] : TrickCell{};
            // Stations in the right half start downwards and those in the left half upwards; with
            // the choice below, trolleys set out clockwise. At width 13 the halves split at column
            // 6, which counts as right.
            const Dir vertical = c >= game.width / 2 ? Dir::Down : Dir::Up;
            if (!royale && rail.tag == TrickTag::Rail && (rail.first & kLinkRight))
                t.dir = r < game.height / 2 ? Dir::Right : Dir::Left;
            else
                t.dir = vertical;
            out.push_back(t);
        }
    }
    return out;
}

// True only on the step when the wait reaches kDepartureNotice, so the departure is announced
// once. When the wait hits zero the trolley moves in that same step.
bool move_trolley(const Game& game, Trolley& t) {
    if (t.stopped) return false;
    if (t.wait > 0) {
        --t.wait;
        if (t.wait > 0) return t.wait == kDepartureNotice;
    }
    // The step's distance is spent in pieces that end at cell centres, because turns, stations and
    // the way ahead are decided there.
    std::int32_t budget = kTrolleySpeed;
    while (budget > 0) {
        const std::int32_t c = cell_of(t.x), r = cell_of(t.y);
        const bool vertical = dir_is_vertical(t.dir);
        const std::int32_t o = vertical ? t.y - cell_centre(r) : t.x - cell_centre(c);
        std::int32_t s = 0;
        if (o == 0) {
            const TrickCell here = trick_cell(game, c, r);
            if (here.tag == TrickTag::Rail) t.dir = turn_at(here.first, t.dir);
            if (!way_ahead(game, c, r, t.dir)) {
                // Nothing in this function restarts a stopped trolley; every later call returns at
                // the top.
                t.stopped = true;
                return false;
            }
            s = std::min(budget, kCellUnits);
        } else if ((o < 0) != (dir_sign(t.dir) < 0)) {
            s = std::min(budget, std::abs(o));
        } else {
            // Past the centre the next cell is checked again, as it may have closed since the
            // trolley set out.
            if (!way_ahead(game, c, r, t.dir)) {
                t.stopped = true;
                return false;
            }
            s = std::min(budget, kCellUnits - std::abs(o));
        }
        t.x += s * dir_dx(t.dir);
        t.y += s * dir_dy(t.dir);
        budget -= s;
        if (on_centre(t.x, t.y)) {
            const TrickCell here = trick_cell(game, cell_of(t.x), cell_of(t.y));
            // Tested only after moving, so a trolley leaving its station is not caught by it
            // again. Any distance left over is dropped.
            if (here.tag == TrickTag::Rail && here.second == 1) {
                t.wait = kStationWait;
                return false;
            }
        }
    }
    return false;
}

void trolleys_roll(Game& game) {
    auto* rails = trick_state_as<trick_state::Ramal>(game);
    if (!rails) return;
    // Taken out while they move, so that move_trolley sees the match and
    // changes nothing but its own record.
    std::vector<Trolley> trolleys = std::move(rails->trolleys);
    for (std::size_t i = 0; i < trolleys.size(); ++i) {
        Trolley& t = trolleys[i];
        const auto index = static_cast<std::uint8_t>(i);
        if (open_cell(game, cell_of(t.x), cell_of(t.y))) {
            if (move_trolley(game, t)) game.events.push_back(ev::TrolleyDeparts{index});
        } else {
            // Buried by a falling wall, with whatever it carried.
            t.stopped = true;
            // The bombs are removed without going off.
            std::erase_if(game.bombs, [&](const Bomb& b) {
                const auto* on = std::get_if<bomb_state::Boarded>(&b.state);
                return on && on->trolley == index;
            });
        }
    }
    // Boarding waits until every trolley has moved, so reach is measured from final positions.
    for (std::size_t i = 0; i < trolleys.size(); ++i) {
        const Trolley& t = trolleys[i];
        if (!rolling(t)) continue;
        for (Bomb& b : game.bombs) {
            if (!is_live(b.state) || std::abs(b.x - t.x) >= kTrolleyReach || std::abs(b.y - t.y) >= kTrolleyReach) continue;
            b.state = bomb_state::Boarded{static_cast<std::uint8_t>(i)};
            b.x = t.x;
            b.y = t.y;
            game.events.push_back(ev::BombBoarded{static_cast<std::uint8_t>(i)});
        }
    }
    trick_state_as<trick_state::Ramal>(game)->trolleys = std::move(trolleys);
}

void trolleys_run_over(Game& game) {
    const auto* rails = trick_state_as<trick_state::Ramal>(game);
    if (!rails) return;
    thread_local std::vector<std::uint8_t> victims;  // kept, so a warm step asks the heap for nothing
    // Victims are gathered before anyone is hit, so the effects of one death cannot change who
    // else is struck in this step.
    victims.clear();
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (!p.alive || p.protect_timer != 0 || !touchable(p)) continue;
        const bool hit = std::any_of(rails->trolleys.begin(), rails->trolleys.end(), [&](const Trolley& t) {
            // Reach is a square: both axes must be strictly closer than kTrolleyReach.
            return rolling(t) && std::abs(p.x - t.x) < kTrolleyReach && std::abs(p.y - t.y) < kTrolleyReach;
        });
        if (hit) victims.push_back(static_cast<std::uint8_t>(s));
    }
    for (const std::uint8_t slot : victims) {
        // The victim's own slot is passed as the owner, so no other player is named for the death.
        if (game.mode == Mode::Campaign) trick_hits_in_campaign(game, slot, DeathCauseKind::Trolley, slot);
        else kill_player(game, slot, DeathCauseKind::Trolley, slot);
    }
}

void ride_trolley(Game& game, std::size_t index) {
    KESTROVA_CHECK(index < game.bombs.size(), "bomb index out of range");
    Bomb& b = game.bombs[index];
    const auto* on = std::get_if<bomb_state::Boarded>(&b.state);
    if (!on || !has_trick(game, Trick::Ramal)) return;
    const auto* rails = trick_state_as<trick_state::Ramal>(game);
    // With no such trolley in the list, the bomb stays where it is.
    if (!rails || on->trolley >= rails->trolleys.size()) return;
    b.x = rails->trolleys[on->trolley].x;
    b.y = rails->trolleys[on->trolley].y;
}

}  // namespace kestrova::core

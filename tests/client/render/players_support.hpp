/*
 * Builds a small match in play and an interpolation record in which nobody has moved, so a test
 * changes only the fields it is about.
 */
#pragma once
// A bare four-player match on a 15 x 13 floor for the drawing rules.

#include "client/records/match.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::render::testing {

inline core::Game four_players() {
    core::Game g;
    g.width = 15;
    g.height = 13;
    g.tiles.assign(15 * 13, core::floor_tile());
    g.flames.assign(15 * 13, core::Flame{});
    g.phase = core::Phase::playing();
    g.player_count = 4;
    for (std::uint8_t s = 0; s < 4; ++s) {
        core::Player p;
        p.slot = s;
        p.team = s;
        // The slots stand in row 1 at columns 1, 3, 5 and 7, each on its own team.
        p.x = core::cell_centre(1 + 2 * s);
        p.y = core::cell_centre(1);
        g.players.push_back(p);
    }
    return g;
}

inline session::Interp still(const core::Game& g) {
    session::Interp in;
    for (const core::Player& p : g.players) in.players_before.push_back({p.x, p.y});
    // At 1 the present positions count in full.
    in.alpha = 1;
    return in;
}

}  // namespace kestrova::client::render::testing

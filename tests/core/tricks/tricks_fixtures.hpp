#pragma once
// A trick's built-in arena with its walls and open floor (no crates), the
// trick state a round starts with, and miners placed by hand.

#include "../game/match_fixtures.hpp"
#include "core/game/game.hpp"
#include "core/maps/builtin.hpp"
#include "core/tricks/trick_start.hpp"

namespace kestrova::core::testing {

inline Game trick_arena(Trick trick, std::size_t players = 1) {
    Game g = open_floor(15, 13, players);
    g.trick = trick;
    g.map_choice = map_choice::Fixed{trick};
    const MapLayout& layout = builtin_trick_layout(static_cast<std::uint8_t>(trick));
    for (std::int32_t r = 0; r < 13; ++r) {
        for (std::int32_t c = 0; c < 15; ++c) {
            const CellKind k = layout.cells[static_cast<std::size_t>(c + r * 15)].kind;
            if (k == CellKind::Wall) set_tile(g, c, r, wall_tile());
        }
    }
    for (std::size_t s = 0; s < players; ++s) place(g.players[s], 1, 1);
    g.round_steps = 0;
    g.trick_state = new_trick_state(g, trick);
    return g;
}

// Runs n steps of the per-step update, keeping the events of the last one.
template <typename Step>
void run_steps(Game& g, Step&& step, int n) {
    for (int i = 0; i < n; ++i) {
        g.events.clear();
        step(g);
    }
}

}  // namespace kestrova::core::testing

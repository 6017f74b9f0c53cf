#pragma once
// Hand-built matches for the core's tests: an open floor of any size and
// players placed by cell.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core::testing {

inline Game open_floor(std::int32_t width = 15, std::int32_t height = 13, std::size_t players = 0) {
    Game g;
    g.width = width;
    g.height = height;
    g.tiles.assign(static_cast<std::size_t>(width * height), floor_tile());
    g.flames.assign(g.tiles.size(), Flame{});
    for (std::size_t s = 0; s < players; ++s) {
        Player p;
        p.slot = static_cast<std::uint8_t>(s);
        p.team = static_cast<std::uint8_t>(s);
        g.players.push_back(p);
        g.spawns.push_back({});
    }
    g.player_count = static_cast<std::uint8_t>(players);
    g.phase = Phase::playing();
    return g;
}

inline void place(Player& p, std::int32_t col, std::int32_t row) {
    p.x = cell_centre(col);
    p.y = cell_centre(row);
}

inline Bomb bomb_on(std::int32_t col, std::int32_t row, std::uint8_t owner, BombState state = bomb_state::Lying{}) {
    Bomb b;
    b.state = state;
    b.x = cell_centre(col);
    b.y = cell_centre(row);
    b.owner = owner;
    return b;
}

}  // namespace kestrova::core::testing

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

// An open floor ringed by walls.
inline Game walled(std::int32_t width = 15, std::int32_t height = 13, std::size_t players = 0) {
    Game g = open_floor(width, height, players);
    for (std::int32_t r = 0; r < height; ++r) {
        for (std::int32_t c = 0; c < width; ++c) {
            if (r == 0 || c == 0 || r == height - 1 || c == width - 1) g.tiles[cell_index(g, c, r)] = wall_tile();
        }
    }
    return g;
}

// The tests write cells as the match's own writers do, marking their rows.
using ::kestrova::core::set_tile;

// A classic arena: border walls, pillars on even cells, crates (some with
// items) from the given seed, four corners kept open; players in the corners.
inline Game classic_arena(std::uint64_t seed, std::size_t players = 4) {
    Game g = walled(15, 13, players);
    std::uint64_t r = seed;
    for (std::int32_t row = 1; row < 12; ++row) {
        for (std::int32_t col = 1; col < 14; ++col) {
            if (col % 2 == 0 && row % 2 == 0) {
                set_tile(g, col, row, wall_tile());
                continue;
            }
            const bool corner = (col <= 2 || col >= 12) && (row <= 2 || row >= 10);
            if (corner) continue;
            const auto v = splitmix64_next(r) % 10;
            if (v < 5) set_tile(g, col, row, crate_tile());
            else if (v < 7) set_tile(g, col, row, crate_with_item(static_cast<Item>(splitmix64_next(r) % 15)));
        }
    }
    const GridCell corners[4] = {{1, 1}, {13, 1}, {1, 11}, {13, 11}};
    for (std::size_t s = 0; s < players && s < 4; ++s) {
        place(g.players[s], corners[s].col, corners[s].row);
        g.spawns[s] = corners[s];
    }
    g.rng = seed;
    return g;
}

// Runs one step with the given input for slot 0, clearing the events first.
template <typename Step>
void step_with(Game& g, Step&& step, PlayerInput in, std::uint8_t slot = 0) {
    g.events.clear();
    g.players[slot].input = in;
    step(g);
}

template <typename T>
std::size_t count_events(const Game& g) {
    std::size_t n = 0;
    for (const auto& e : g.events) n += std::holds_alternative<T>(e) ? 1 : 0;
    return n;
}

}  // namespace kestrova::core::testing

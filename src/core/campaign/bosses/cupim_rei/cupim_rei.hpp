#pragma once
// Cupim-Rei, the termite king: a 3 x 3 boss that digs under the floor of a
// shored mine, hunts the miners from below and bursts up under them, and in
// its later stages digs to a prop and eats it. Flames cannot reach it
// underground; a ceiling that falls on it hurts it and leaves it crushed,
// and while it lies crushed, or eats, direct flames hurt it too.
//
// The underground geometry the script, the warnings and the bots' forecast
// share.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core::cupim_rei {

// Where the body's centre may go underground: never nearer than two and a
// half cells to the arena's edge, so the whole 3 x 3 stays inside the walls.
struct DigBounds {
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};
DigBounds dig_bounds(const Game& game);

// One underground step from `from` toward `target` (first held to the
// bounds): along the axis with more way left, across on a tie, by the speed
// or what is left of the way. One axis a step, so the boss comes in an L.
Position dig_toward(Position from, Position target, std::int32_t speed, const DigBounds& bounds);

// The slot of the living miner (alive, not downed) nearest the point by
// position, the lower slot on a tie; with `only_hittable`, only those a move
// can strike (no grace steps, on foot or in a cage whose door still closes).
std::optional<std::uint8_t> closest_player(const Game& game, Position at, bool only_hittable);

// Where to dig from a ceiling about to fall: of the cracked props within two
// cells of the cell (Chebyshev), the nearest (the first listed on a tie);
// the centre of the cell four cells further from it along the axis the prop
// lies off most. None when no cracked prop is that near.
std::optional<Position> flee_point(const Game& game, GridCell cell);

}  // namespace kestrova::core::cupim_rei

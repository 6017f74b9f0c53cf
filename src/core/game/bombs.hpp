#pragma once
// Everything a bomb does between being placed and exploding: the miner's
// bomb buttons, kicking and sliding, lifting and throwing, flight and
// landing, the fuses and the flames hurting miners after the blasts.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::int32_t kSlideSpeed = 24;
inline constexpr std::int32_t kFlySpeed = 24;
inline constexpr std::uint32_t kGloveWindow = 18;
inline constexpr std::uint32_t kRoyaleNoBombSteps = 300;
inline constexpr std::uint8_t kFlightGiveUpCells = 40;

// Inside the grid, floor or gold, no live bomb, no alive miner's cell; in the
// campaign no normal enemy there.
bool cell_clear(const Game& game, std::int32_t col, std::int32_t row);

// A bomb that may be kicked: lying or on a belt, and not a barrel's.
bool kickable(const Bomb& bomb);
// Kicks the bomb (index into game.bombs) in dir.
void kick_bomb(Game& game, std::size_t bomb, Dir dir);

// The button part of a player turn: place, lift, throw, detonate.
void buttons(Game& game, std::uint8_t slot);
// A stunned, hit or killed holder lets go of the bomb it holds.
void drop_held_bomb(Game& game, std::uint8_t slot);

// The bomb stages of the step.
void move_bombs(Game& game);
void tick_fuses(Game& game);
void flames_hurt(Game& game);
// Sizes the list this thread sets bombs off from for `bombs` bombs at once.
void size_fuse_storage(std::size_t bombs);

struct FlightLanding {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint32_t steps = 0;
};
// Where a flying bomb now in (col, row) will come down, judged on the grid as
// it is now, with an estimate of the steps it takes.
FlightLanding flight_landing(const Game& game, std::int32_t col, std::int32_t row, Dir dir, std::uint8_t hops_left,
                             std::uint8_t cells_flown, std::int32_t progress);

}  // namespace kestrova::core

#pragma once
// Rails and trolleys: a trolley stands at each station, waits, rolls along
// the rails at 16 units a step (turning at junctions, bouncing back at dead
// ends) and stops at the next station. Lying bombs in its way ride along;
// miners in its way are run over.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::uint16_t kStationWait = 90;
// TrolleyDeparts comes when the wait falls to this: a second before it rolls.
inline constexpr std::uint16_t kDepartureNotice = 60;
inline constexpr std::int32_t kTrolleySpeed = 16;
// A bomb or miner nearer than this on both axes is in the trolley's way.
inline constexpr std::int32_t kTrolleyReach = 128;

// One trolley per station of the layout in force, in row-major order; none
// on a campaign stage with a boss.
std::vector<Trolley> starting_trolleys(const Game& game);

// Advances one trolley by one step. Reads only the match and changes only
// the trolley, so forecasts may run it on copies. True exactly in the step
// its wait falls to 60.
bool move_trolley(const Game& game, Trolley& trolley);

// First pass: trolleys move, buried trolleys lose their passengers, rolling
// trolleys take bombs on board.
void trolleys_roll(Game& game);
// Second pass: rolling trolleys run miners over.
void trolleys_run_over(Game& game);
// Bomb movement: a boarded bomb sits on its trolley.
void ride_trolley(Game& game, std::size_t bomb);

}  // namespace kestrova::core

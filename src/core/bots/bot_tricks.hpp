#pragma once
// The bots' replays of the map tricks: on copies, bounded by the horizon the
// caller gives, never touching the match.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"
#include "core/tricks/britagem.hpp"

namespace kestrova::core {

struct BotHazards;


// Where a belt would have carried the bomb after `horizon` steps (a lever
// flip by another bomb's blast included); none when no belt carries it.
std::optional<GridCell> belt_replay(const Game& game, const Bomb& bomb, std::uint32_t horizon);
// Where a trolley would have carried the bomb after `horizon` steps; none
// when no trolley takes it.
std::optional<GridCell> trolley_replay(const Game& game, const Bomb& bomb, std::uint32_t horizon);
// The cells the trolleys will roll over in the next 180 steps.
void add_trolley_hazards(const Game& game, BotHazards& hazards);

// Sizes this thread's copies of the match's trolleys, if it has rails.
void size_trick_storage(const Game& game);

}  // namespace kestrova::core

#pragma once
// Everything that can kill a miner ends in hit_player (harm: in team play a
// miner with a standing teammate is downed instead) or kill_player (the
// death itself, with its statistics and the mode's consequences).

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::uint16_t kBleedSteps = 901;
inline constexpr std::uint16_t kRescueSteps = 120;

void hit_player(Game& game, std::uint8_t slot, DeathCauseKind cause, std::uint8_t attacker);
void kill_player(Game& game, std::uint8_t slot, DeathCauseKind cause, std::uint8_t attacker);
// Downed miners bleed out or are rescued; in battle royale a team whose every
// standing member is down dies.
void update_downed(Game& game);
// Teams with an alive member (downed miners count as alive).
std::uint32_t alive_team_count(const Game& game);

// Sizes the lists this thread spills gold with for a match of this size.
void size_spill_storage(const Game& game);

}  // namespace kestrova::core

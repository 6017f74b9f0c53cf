#pragma once
// Setting up a round: the live grid from the layout in force with its crates
// rolled and filled, the players on their start cells with fresh stats, the
// mode's per-round state, the trick states and the countdown.

#include <cstdint>

#include "core/game/game.hpp"
#include "core/game/mode_hooks.hpp"  // starting_stats, defined with the round set-up

namespace kestrova::core {

inline constexpr std::uint16_t kCountdownSteps = 180;

// Prepares the next round of the match in place; draws from its generator.
void start_round(Game& game);
// Sizes what this thread lays a trick arena's next rounds in for this match,
// so that they take nothing from the heap.
void size_round_storage(const Game& game);

// The percentage of Random cells that become crates in this match's rounds.
std::uint32_t round_crate_percentage(const Game& game);

}  // namespace kestrova::core

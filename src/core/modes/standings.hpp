#pragma once
// The results table of a match: one row per player, best first, with the
// mode's score, the player's statistics and a placement.

#include <cstdint>
#include <span>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

struct Standing {
    std::int32_t score = 0;
    std::uint32_t last_step = 0;
    std::uint16_t kills = 0;
    std::uint16_t deaths = 0;
    std::uint16_t self_kills = 0;
    std::uint16_t best_streak = 0;
    std::uint16_t gold_picked = 0;
    std::uint16_t gold_spilled = 0;
    std::uint8_t slot = 0;
    std::uint8_t placement = 0;
    std::uint8_t gold_carried = 0;
    friend bool operator==(const Standing&, const Standing&) = default;
};

std::vector<Standing> standings(const Game& game);
// The same into `room` (a row a player, room for kMaxPlayers suffices):
// the rows written, for a caller inside the step, which takes nothing from
// the heap.
std::span<Standing> standings_into(const Game& game, std::span<Standing> room);

}  // namespace kestrova::core

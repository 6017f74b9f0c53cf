#pragma once
// Choosing a computer player's next goal: duties first (banking gold,
// rescuing and following teammates, leaving a level), then a scored look at
// every safe reachable cell, then hunting, and last an idle walk.

#include <cstdint>
#include <span>

#include "core/bots/bot_moves.hpp"

namespace kestrova::core {

struct BotCandidate {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::int32_t value = 0;
    BotGoalKind kind = BotGoalKind::None;
};

struct BotChoice {
    const BotReach* reach = nullptr;
    const BotHazards* hazards = nullptr;
    std::uint8_t range = 1;
    bool pierce = false;
    bool may_bomb = false;
    std::span<const GridCell> targets;
    std::uint32_t spc = 1;  // steps per cell
    BotZone zone;
};

BotGoal bot_decide(const Game& game, std::uint8_t slot, const BotChoice& choice);
// The goal of a downed bot.
BotGoal bot_teammate(const Game& game, std::uint8_t slot, const BotReach& reach, const BotHazards& hazards,
                     const BotZone& zone);

// Cells a painter at (col, row) would newly colour.
std::uint32_t paint_gain(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row);

// Sizes this thread's candidate lists for the largest window.
void size_decide_storage();

}  // namespace kestrova::core

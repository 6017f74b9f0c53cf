#pragma once
// The outer match step: the only way a match moves. It owns the phase
// machine (countdown, playing, overtime, grace, round over, ending, match
// over), runs the per-step update in the phases that play and applies each
// mode's end rules after it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::uint16_t kGraceSteps = 120;
inline constexpr std::uint16_t kEndingSteps = 150;
inline constexpr std::uint16_t kRoundOverSteps = 180;
inline constexpr std::uint32_t kOvertimeSteps = 3600;

void step(Game& game);

// Every index below n whose score is the highest, ascending.
std::vector<std::uint8_t> leaders(std::span<const std::int32_t> scores, std::size_t n);
std::optional<std::uint32_t> overtime_steps(const Game& game);
std::uint32_t time_limit(const Game& game);

}  // namespace kestrova::core

#pragma once
// The Canary's warning: around each player at this machine who carries it,
// the floor cells the fire of the lying bombs will reach glow orange, the
// sooner the stronger; cells threatened only by remote bombs glow at a fixed
// middle strength.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/grid.hpp"

namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::render {

inline constexpr std::int32_t kWarnReach = 5;  // Chebyshev distance, exclusive

// The cells of the players warned at this machine: in an online match only
// this machine's seat, otherwise the local slots; alive and with the Canary.
std::vector<core::GridCell> warned_cells(const session::Match& match);

// Alpha of a danger value; none when no fire reaches the cell.
std::optional<float> warn_alpha(std::uint16_t danger);

// The alpha of the warning tile at a cell, or none when it is hidden. An
// empty map means nothing is drawn.
std::optional<float> warn_tile_alpha(std::span<const core::GridCell> warned, std::span<const std::uint16_t> map,
                                     std::int32_t width, std::int32_t height, std::int32_t col, std::int32_t row);


}  // namespace kestrova::client::render

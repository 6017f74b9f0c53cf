#pragma once
// Colouring the paint grid: the trail of a miner with a roller, and the
// colour a blast leaves pending on a burning crate.

#include <cstddef>
#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

// The colouring rule: cell index takes colour (a slot 0..3), moving one cell
// from the old colour's counter to the new one's.
void paint_colour(PaintState& paint, std::size_t index, std::uint8_t colour);

// Colours the cell under a miner whose roller runs (paint mode only).
void paint_cell(Game& game, std::uint8_t slot);
// Applies the colour pending on a cell whose flame just died (paint mode);
// in the campaign, reveals an alternate exit hidden under the cell.
void paint_pending_cell(Game& game, std::size_t index);

}  // namespace kestrova::core

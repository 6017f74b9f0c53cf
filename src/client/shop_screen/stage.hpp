#pragma once
// The showcase figure's loop: six seconds in three phases, a walk played
// twice, a quick run, then a cheer, every figure on one clock.

#include <cstdint>

namespace kestrova::client::shop_screen {

// The frame offset into the figure's sheet at `seconds` of the clock.
std::uint32_t stage_frame_offset(double seconds);

}  // namespace kestrova::client::shop_screen

#pragma once
// The showcase figure's loop: six seconds in three phases, a walk played
// twice, a quick run, then a cheer, every figure on one clock.

#include <cstdint>

namespace kestrova::client::shop_screen {

// The cheer's first frame in the figure's sheet. The walk and the run are
// frames a shop card shows too, which load with the card; the cheer's load
// apart (client/assets/page_pieces.hpp).
inline constexpr std::uint32_t kStageCheerFrame = 54;

// The frame offset into the figure's sheet at `seconds` of the clock. While
// the cheer's frames are not in (`cheer_in` false) the walk goes on in its
// place: a frame still on its way draws nothing.
std::uint32_t stage_frame_offset(double seconds, bool cheer_in = true);

// Asks for every frame the loop shows of the figure whose sheet starts at
// `base`, so that a figure built now has its cheer in by the time it cheers.
void ask_for_stage_frames(std::uint64_t base);

}  // namespace kestrova::client::shop_screen

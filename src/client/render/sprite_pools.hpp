#pragma once
// The world sprites a match is drawn with: the cell-tile window that follows
// the camera, the paint tiles of the standard arena, the figures and markers
// of every player slot and a few single sprites. Entering a match makes what
// is missing; the campaign's screens make them ahead a few a frame and keep a
// level's, hidden, for the next; the menus and the editor let them go.

#include <cstdint>

namespace kestrova::client::render {

inline constexpr std::int32_t kWindowCols = 32;
inline constexpr std::int32_t kWindowRows = 25;
inline constexpr std::int32_t kPaintCols = 15;
inline constexpr std::int32_t kPaintRows = 13;

}  // namespace kestrova::client::render

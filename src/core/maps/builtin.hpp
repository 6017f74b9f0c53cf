#pragma once
// The nine built-in 15 x 13 arenas, one per trick, their themes, the list of
// official layout ids that keeps copies of official maps out of player-made
// ones, and the sample maps of the scripted level listing.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/game/map_id.hpp"
#include "core/game/trick.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

// The layout text of a trick's built-in arena.
std::string_view builtin_layout_text(Trick trick);

// The parsed layout of a trick's built-in arena (built once, kept for good).
const MapLayout& builtin_trick_layout(std::uint8_t trick);

// The crate percentage and theme byte of a trick's built-in arena.
std::uint8_t builtin_caixotes(Trick trick);
std::uint8_t builtin_theme(Trick trick);

std::string_view trick_name(Trick trick);
// "galeria" 0 ... "alagada" 8, exact and case-sensitive; 255 for any other text.
std::uint8_t trick_order(std::string_view name);

// The theme byte of a `tema` name: "galeria" 255, "paiol" 0 ... "coracao" 8;
// 254 for any other text.
std::uint8_t theme_from_name(std::string_view name);

// The sorted, distinct layout ids of the built-in arenas and of every campaign
// stage that builds (built once, kept for good).
std::span<const MapId> official_layout_ids();
bool is_official_layout(const MapId& layout_id);

// The twelve maps of the scripted level listing, entries 1 to 12.
inline constexpr int kSampleMapCount = 12;
CustomMap sample_listing_map(int entry);

}  // namespace kestrova::core

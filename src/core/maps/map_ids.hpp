#pragma once
// How map identifiers are made and written: digests of a map's canonical
// text (its identity) and of its layout text (to recognise copies of official
// layouts), and the 32-digit code form that rooms and links carry.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/game/map_id.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::core {

// The first 16 bytes of the SHA-256 digest of the bytes.
MapId map_id_of(std::span<const std::byte> bytes);
MapId map_id_of(std::string_view bytes);

// 32 lower-case hexadecimal digits, byte 0 first.
std::string key_hex(const MapId& id);

// Exactly 32 hexadecimal digits (either case), else none.
std::optional<MapId> parse_map_id(std::string_view text);

// The digest of the canonical text; fails where the writer refuses the map.
Result<MapId, MapWriteError> custom_map_id(const CustomMap& map);

// The text the layout id is the digest of: the kind, the rows, and for a map
// with a level part one line per placed actor in a fixed order.
std::string layout_id_text(const CustomMap& map);
MapId layout_map_id(const CustomMap& map);

}  // namespace kestrova::core

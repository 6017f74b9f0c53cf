#pragma once
// The grid's tiles read a block of bytes at a time, at a width the caller
// picks: the program reads at the widest its machine has, and the tests
// hold every width to the one-tile reader.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game/tile.hpp"
#include "protocol/encoding.hpp"

namespace kestrova::protocol {

// Eight bytes through machine words, sixteen through SSSE3's byte shuffle,
// thirty-two through AVX2.
enum class TileBlocks : std::uint8_t { Bytes8, Lanes16, Lanes32 };

// The widest this machine reads, asked of it once.
TileBlocks machine_tile_blocks();

// Appends a whole grid's `n` tiles to `out` as Wire<core::Tile>::read_many
// does (on a fault some are left unread, for the caller to drop), with
// blocks no wider than `blocks`, which the machine must have.
void read_tiles(Reader& r, std::vector<core::Tile>& out, std::size_t n, TileBlocks blocks);

}  // namespace kestrova::protocol

#pragma once
// The grid's tiles and fire read a block of bytes at a time, at a width the
// caller picks: the program reads at the widest its machine has, and the
// tests hold every width to the one-record readers.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game/flame.hpp"
#include "core/game/tile.hpp"
#include "protocol/encoding.hpp"
#include "protocol/state_wire.hpp"

namespace kestrova::protocol {

// Machine words; sixteen bytes through SSSE3's byte shuffle (the tiles);
// thirty-two through AVX2.
enum class GridBlocks : std::uint8_t { Words, Lanes16, Lanes32 };

// The widest this machine reads, asked of it once.
GridBlocks machine_grid_blocks();

// Append a whole grid's `n` tiles or fire records to `out` as
// Wire<T>::read_many does (on a fault some are left unread, for the caller
// to drop), with blocks no wider than `blocks`, which the machine must have.
void read_grid_tiles(Reader& r, std::vector<core::Tile>& out, std::size_t n, GridBlocks blocks);
FireOwners read_grid_fire(Reader& r, std::vector<core::Flame>& out, std::size_t n, GridBlocks blocks);

}  // namespace kestrova::protocol

#pragma once
// The whole match state as the server sends it: the core's `Game` in the
// compact binary encoding, and back into the core's own record. A state that
// decodes is also checked to be safe to step (every index in range, every
// list as long as the grid and the player count say); one that is not is
// refused like any other malformed input.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "core/game/game.hpp"
#include "protocol/encoding.hpp"

namespace kestrova::protocol {

// The largest grid side and cell count a state may carry.
inline constexpr std::int32_t kMaxGridSide = 255;  // an empty grid (0 x 0) is allowed
inline constexpr std::size_t kMaxGridCells = 65'535;  // tile changes address cells by u16

// Reads one `Game` from the front of `bytes`; bytes after it are ignored.
Result<core::Game, DecodeError> decode_game(std::span<const std::uint8_t> bytes);
// The same, with the fault as the text a log line shows.
Result<core::Game, std::string> decode_full_state(std::span<const std::uint8_t> bytes);

// The server's side.
std::vector<std::uint8_t> encode_full_state(const core::Game& game);

// Whether a decoded state is safe to step; the decoder applies it.
bool safe_to_step(const core::Game& game);
// The same, with what the burning cells of its fire name gathered already
// (the decoder gathers it as it reads the fire).
struct FireOwners;  // protocol/state_wire.hpp
bool safe_to_step(const core::Game& game, const FireOwners& fire);

// Fills in what the wire leaves out but play reads, from what it carries;
// the decoder applies it, and so must whatever patches players into a state.
void derive_uncarried(core::Game& game);

}  // namespace kestrova::protocol

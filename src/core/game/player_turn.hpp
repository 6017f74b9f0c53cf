#pragma once
// What one miner does with its input in a step: turn the input byte into a
// direction, move through the grid with corner sliding and turn buffering,
// dig crates with the pickaxe, and pick up gold and items.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core {

// The movement attempt's turn rules: no recent direction, or the forced
// continuation of turn buffering that skips them.
inline constexpr std::uint8_t kNoPrevDir = 255;
inline constexpr std::uint8_t kForcedMove = 254;

// Stage "miners act" for one alive player.
void player_turn(Game& game, std::uint8_t slot);

// One movement attempt; prev_dir is a Dir value, kNoPrevDir or kForcedMove.
// True when the miner moved at all.
bool move_player(Game& game, std::uint8_t slot, Dir dir, std::uint32_t speed, bool may_kick, std::uint8_t prev_dir,
                 PlayerInput input);

// Takes the gold or item under an alive, on-foot, standing miner.
void pick_up(Game& game, std::uint8_t slot);

void apply_curse(Game& game, std::uint8_t slot, Curse curse);

// Inside the grid, floor, item or gold, and no live bomb unless the miner has
// boots; in the campaign no normal enemy on the cell, unless the miner's own
// cell has one too (so that it can walk out).
bool cell_passable(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row);

// Offset of a coordinate from its cell's centre, -128 .. 127.
constexpr std::int32_t lane_offset(std::int32_t v) { return v - cell_centre(cell_of(v)); }

// Bots: the direction that keeps a miner within 64 units of the lane across
// dir, and the direction back to the cell centre (none within slack).
Dir lane_dir(std::int32_t x, std::int32_t y, Dir dir);
std::optional<Dir> centre_dir(std::int32_t x, std::int32_t y, std::int32_t slack);

// A miner can be hit by flames, trolleys and curses on foot, or in a cage
// whose door is still closing.
bool touchable(const Player& p);

}  // namespace kestrova::core

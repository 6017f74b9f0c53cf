#pragma once
// Where the arena's tricks act inside the step: on one miner during its
// turn, on a bomb that comes to rest, on the bombs they carry, in the two
// per-step passes and on the tiles a blast reaches. The rules of each trick
// live in core/tricks.

#include <cstddef>
#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

void player_trick_effects(Game& game, std::uint8_t slot);
void settle_bomb(Game& game, std::size_t bomb);
void trick_first_pass(Game& game);
void trick_second_pass(Game& game);
// The bomb movement of the bombs the tricks carry (belts, trolleys); other
// bombs are left alone.
void move_trick_bomb(Game& game, std::size_t bomb);
// An open cage on the cell (an idle pair's end) stops a sliding bomb; a cage
// cell takes no placed bomb. Battle royale has no cages.
bool cage_open_at(const Game& game, std::int32_t col, std::int32_t row);
bool is_not_cage_cell(const Game& game, std::int32_t col, std::int32_t row);
// Shallow water of the flood trick on the cell stops a sliding bomb.
bool water_at(const Game& game, std::int32_t col, std::int32_t row);
// What a blast does to a barrel, lever, prop or switch tile.
void break_tile(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner);

}  // namespace kestrova::core

namespace kestrova::core {
// Scattered power-ups and respawns avoid cells whose layout cell carries a
// trick (belts, rails, vents, cages, exits); shallow water is fine.
bool trick_cell_free(const Game& game, std::int32_t col, std::int32_t row);
}  // namespace kestrova::core

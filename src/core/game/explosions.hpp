#pragma once
// Bombs going off: flames on the bomb's cell and along four arms, and what
// the arms meet (items burn, crates break, special tiles react, crystals turn
// the arm, bombs met join the same run, so a chain completes in one step).
// Miners are not touched here; the flames hurt them afterwards.

#include <array>
#include <cstdint>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

enum class ArmEffect : std::uint8_t { Pass, BurnItem, BreakCrate, TileHit, Turn, HitBody };

// No default values: an arm's cells are written before they are read, and a
// blast that zero-filled its four arms would spend most of its time on that.
struct ArmCell {
    std::int32_t x;  // column
    std::int32_t y;  // row
    ArmEffect effect;
    Dir dir_in;
    Dir dir_out;
    friend bool operator==(const ArmCell&, const ArmCell&) = default;
};

inline constexpr std::size_t kMaxArmCells = 64;

// One arm's cells in travel order; fixed capacity, so a blast needs no heap.
struct Arm {
    std::array<ArmCell, kMaxArmCells> cells;
    std::uint8_t size = 0;
    const ArmCell* begin() const { return cells.data(); }
    const ArmCell* end() const { return cells.data() + size; }
    void push(const ArmCell& c) { cells[size++] = c; }
};

// The four arms in the order Up, Down, Left, Right.
using BlastArms = std::array<Arm, 4>;

BlastArms blast_arms(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce);
// The same with the live bombs' cells read from a picture of the grid
// (nonzero where one lies, row-major) instead of the bomb list.
BlastArms blast_arms(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                     const std::uint8_t* bomb_cells);

// Explodes every bomb whose id is due, and those the blasts reach, depth
// first: the list is taken from its end.
void explode_bombs(Game& game, std::vector<std::uint32_t> due);
// The same on a list the caller keeps, which is left empty with its capacity.
void explode_due_bombs(Game& game, std::vector<std::uint32_t>& due);

}  // namespace kestrova::core

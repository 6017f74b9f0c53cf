#pragma once
// The paint member of the mode state. Paint is played on 15 x 13 arenas, so
// a paint cell's index (column + 15 x row) is also its tile index.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrova::core {

inline constexpr std::size_t kPaintCells = 15 * 13;

struct PaintCell {
    bool painted = false;  // for a pending entry: set
    std::uint8_t colour = 0;  // the painting slot
    friend bool operator==(const PaintCell&, const PaintCell&) = default;
};

struct PaintState {
    std::vector<PaintCell> cells = std::vector<PaintCell>(kPaintCells);
    std::vector<PaintCell> pending = std::vector<PaintCell>(kPaintCells);  // applied when the cell's flame dies
    std::array<std::uint16_t, 4> counts{};  // painted cells per colour: the score

    friend bool operator==(const PaintState&, const PaintState&) = default;
};

// The colouring rule (defined with the paint rules in core/modes): cell index takes colour (a slot 0..3), moving one cell
// from the old colour's counter to the new one's.
void paint_colour(PaintState& paint, std::size_t index, std::uint8_t colour);

}  // namespace kestrova::core

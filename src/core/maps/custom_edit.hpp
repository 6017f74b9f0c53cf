#pragma once
// The level editor's operations on the glyph grid of a player-made map:
// painting (with a mirror mode), pasting, flood regions, lines, rectangles,
// copying, mirroring and turning blocks, resizing, and undo and redo through
// the change lists the operations return. Deterministic; no glyph is judged
// against the map's kind here.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/game/grid.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::core {

// One changed cell: the undo and redo unit.
struct CellChange {
    char32_t old_glyph = U'#';
    char32_t new_glyph = U'#';
    std::int32_t column = 0;
    std::int32_t row = 0;
    friend bool operator==(const CellChange&, const CellChange&) = default;
};

// A copied block, row-major.
struct LayoutPattern {
    std::u32string glyphs;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const LayoutPattern&, const LayoutPattern&) = default;
};

enum class Symmetry : std::uint8_t { NoMirror, Horizontal, Vertical, BothAxes, HalfTurn, QuarterTurn };
enum class Transform : std::uint8_t { Same, FlipH, FlipV, Turn180, TurnRight, TurnLeft };

// The transforms whose images a mode paints, in order.
std::vector<Transform> symmetry_shape(Symmetry mode);

// The collector of one painting or pasting operation.
struct EditBatch {
    CustomMap& map;
    std::vector<CellChange> changes;
    std::unordered_map<std::uint64_t, std::size_t> index;  // cell -> its change; looked up, never walked
};

void edit_cell(EditBatch& batch, std::int32_t column, std::int32_t row, char32_t glyph);
void paint_glyph(EditBatch& batch, std::int32_t column, std::int32_t row, char32_t glyph, Symmetry mode);

std::vector<CellChange> paint_cells(CustomMap& map, const std::vector<GridCell>& cells, char32_t glyph, Symmetry mode);
std::vector<CellChange> paste_pattern(CustomMap& map, const LayoutPattern& pattern, std::int32_t column,
                                      std::int32_t row, Symmetry mode);
void apply_changes(CustomMap& map, const std::vector<CellChange>& changes);
void revert_changes(CustomMap& map, const std::vector<CellChange>& changes);

std::vector<GridCell> flood_region(const CustomMap& map, std::int32_t column, std::int32_t row);
std::vector<GridCell> line_cells(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
std::vector<GridCell> rect_cells(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, bool filled);

LayoutPattern copy_pattern(const CustomMap& map, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
LayoutPattern mirror_pattern(const LayoutPattern& pattern, bool left_right);
LayoutPattern rotate_pattern(const LayoutPattern& pattern);

// Resizes around the middle; the border is rebuilt and new inner cells are ".".
std::vector<CellChange> resize_layout(CustomMap& map, std::int32_t width, std::int32_t height);

std::vector<GridCell> mirror_cells(Symmetry mode, std::int32_t w, std::int32_t h, std::int32_t column, std::int32_t row);
bool cell_symmetric(Symmetry mode, std::int32_t w, std::int32_t h, std::int32_t column, std::int32_t row,
                    char32_t glyph);

char32_t orient_glyph(char32_t glyph, Transform t);
char32_t turn_glyph(char32_t glyph, int quarter_turns);
GridCell transform_cell(Transform t, std::int32_t w, std::int32_t h, GridCell cell);
std::pair<GridCell, GridCell> transform_pair(Transform t, std::int32_t w, std::int32_t h, GridCell a, GridCell b);

}  // namespace kestrova::core

/*
 * Edits the glyph grid of a custom map and records what changed, so that an edit can be undone and
 * redone. paint_cells and paste_pattern open an EditBatch and send their cells through
 * paint_glyph, which works out the mirrored images, and edit_cell, which writes the map at once
 * and logs the change. Flood, line and rectangle functions only return cells, and copy, mirror and
 * rotate build patterns without touching the map. revert_changes and apply_changes replay a
 * returned list, and several lists must be reverted newest first. resize_layout works without a
 * batch and replaces the whole grid.
 */
#include "core/maps/custom_edit.hpp"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <initializer_list>

#include "base/check.hpp"

namespace kestrova::core {

namespace {

// A map with a zero or negative width or height has no inside cell, so the callers that test this
// first do nothing on it.
bool cell_inside(const CustomMap& m, std::int32_t c, std::int32_t r) {
    return c >= 0 && r >= 0 && c < m.width && r < m.height;
}

// The cell must be inside the grid: a negative column or row would wrap to a huge unsigned index.
// The result can still lie beyond a short glyph list, so callers compare it with glyphs.size()
// before using it.
std::size_t index_of(const CustomMap& m, std::int32_t c, std::int32_t r) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(m.width) + static_cast<std::size_t>(c);
}

// Inside the grid but beyond the glyph list reads as a wall.
char32_t glyph_at(const CustomMap& m, std::int32_t c, std::int32_t r) {
    // Cells outside the grid are walls too. resize_layout relies on this when it asks for the old
    // glyph of a cell the old map did not have.
    if (!cell_inside(m, c, r)) return U'#';
    const std::size_t i = index_of(m, c, r);
    return i < m.glyphs.size() ? m.glyphs[i] : U'#';
}

// Column in the high 32 bits, row in the low 32. The casts to 32-bit unsigned keep a negative row
// from spreading its sign bits over the column half.
std::uint64_t key_of(std::int32_t c, std::int32_t r) {
    return (std::uint64_t{static_cast<std::uint32_t>(c)} << 32) | static_cast<std::uint32_t>(r);
}

// Guards the table lookup in spawn_under, which has entries for these four glyphs only.
bool is_digit(char32_t g) { return g >= U'1' && g <= U'4'; }

// The digit that belongs on the image of a cell holding g. Each table is its own inverse: FlipH
// takes 1 to 3 and 3 back to 1. Turn180 equals FlipH followed by FlipV, as in 1 to 3 to 2, so the
// four images of BothAxes carry four different digits. g must pass is_digit.
char32_t spawn_under(char32_t g, Transform t) {
    static constexpr char32_t kFlipH[4] = {U'3', U'4', U'1', U'2'};
    static constexpr char32_t kFlipV[4] = {U'4', U'3', U'2', U'1'};
    static constexpr char32_t kTurn180[4] = {U'2', U'1', U'4', U'3'};
    const auto i = static_cast<std::size_t>(g - U'1');
    switch (t) {
        case Transform::FlipH: return kFlipH[i];
        case Transform::FlipV: return kFlipV[i];
        case Transform::Turn180: return kTurn180[i];
        default: return g;
    }
}

// One step toward the middle along the row, then along the column.
std::pair<GridCell, GridCell> clearances(std::int32_t w, std::int32_t h, GridCell c) {
    // The middle column of an odd width counts as the right half and steps left: with w = 9,
    // column 3 goes to 4 but column 4 goes to 3. Rows behave the same way. This lopsided step is
    // why cell_symmetric has to compare clearances for digits.
    const GridCell along_row{c.col < w / 2 ? c.col + 1 : c.col - 1, c.row};
    const GridCell along_column{c.col, c.row < h / 2 ? c.row + 1 : c.row - 1};
    return {along_row, along_column};
}

bool same_set(std::pair<GridCell, GridCell> a, std::pair<GridCell, GridCell> b) {
    return (a.first == b.first && a.second == b.second) || (a.first == b.second && a.second == b.first);
}

// Drops cells that ended as they began, for example "." painted "1" and later cleared to "."
// again. Run it only once a batch is finished, because erasing shifts the positions that
// EditBatch::index holds.
std::vector<CellChange> without_no_ops(std::vector<CellChange> changes) {
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const CellChange& c) { return c.old_glyph == c.new_glyph; }),
                  changes.end());
    return changes;
}

}  // namespace

// Same comes first in each list. paint_glyph and mirror_cells keep the first transform that
// reaches a cell, so the cell under the brush gets the chosen glyph unchanged even when it lies on
// an axis.
std::vector<Transform> symmetry_shape(Symmetry mode) {
    switch (mode) {
        case Symmetry::NoMirror: return {Transform::Same};
        case Symmetry::Horizontal: return {Transform::Same, Transform::FlipH};
        case Symmetry::Vertical: return {Transform::Same, Transform::FlipV};
        case Symmetry::BothAxes: return {Transform::Same, Transform::FlipH, Transform::FlipV, Transform::Turn180};
        case Symmetry::HalfTurn: return {Transform::Same, Transform::Turn180};
        case Symmetry::QuarterTurn:
            return {Transform::Same, Transform::TurnRight, Transform::Turn180, Transform::TurnLeft};
    }
    return {Transform::Same};
}

char32_t turn_glyph(char32_t g, int quarter_turns) {
    // In C++ the remainder of a negative number is negative or zero, so 4 is added before the
    // second remainder: -1 becomes 3, a quarter turn left.
    const int n = ((quarter_turns % 4) + 4) % 4;
    // Both tables run clockwise, so a turn is a step of n entries: ">" at 1 with n = 3 lands on (1
    // + 3) % 4 = 0, which is "^".
    static constexpr char32_t kBelts[4] = {U'^', U'>', U'v', U'<'};
    static constexpr char32_t kVents[4] = {U'n', U'e', U's', U'w'};
    for (int i = 0; i < 4; ++i) {
        if (g == kBelts[i]) return kBelts[(i + n) % 4];
        if (g == kVents[i]) return kVents[(i + n) % 4];
    }
    // A diagonal looks the same after a half turn, so only an odd number of quarter turns
    // exchanges the two slashes.
    if ((g == U'/' || g == U'\\') && n % 2 == 1) return g == U'/' ? U'\\' : U'/';
    return g;
}

char32_t orient_glyph(char32_t g, Transform t) {
    // Returns at the first match in either direction, so a glyph is exchanged once and not swapped
    // back. Glyphs in no pair pass through, among them the digits and A and B, which paint_glyph
    // handles itself.
    auto swapped = [g](std::initializer_list<std::pair<char32_t, char32_t>> pairs) {
        for (const auto& [a, b] : pairs) {
            if (g == a) return b;
            if (g == b) return a;
        }
        return g;
    };
    switch (t) {
        case Transform::Same: return g;
        case Transform::FlipH: return swapped({{U'/', U'\\'}, {U'<', U'>'}, {U'w', U'e'}});
        case Transform::FlipV: return swapped({{U'/', U'\\'}, {U'^', U'v'}, {U'n', U's'}});
        // The slashes are left out here because a half turn maps each onto itself, while both
        // flips exchange them.
        case Transform::Turn180: return swapped({{U'<', U'>'}, {U'^', U'v'}, {U'w', U'e'}, {U'n', U's'}});
        case Transform::TurnRight: return turn_glyph(g, 1);
        case Transform::TurnLeft: return turn_glyph(g, 3);
    }
    return g;
}

// w and h are the size before the transform. The quarter turns answer in a grid h wide and w tall,
// so their images are sure to fit the same map only when it is square. With w = h = 9, the cell at
// column 1, row 2 goes to column 6, row 1 under TurnRight.
GridCell transform_cell(Transform t, std::int32_t w, std::int32_t h, GridCell c) {
    switch (t) {
        case Transform::Same: return c;
        case Transform::FlipH: return {w - 1 - c.col, c.row};
        case Transform::FlipV: return {c.col, h - 1 - c.row};
        case Transform::Turn180: return {w - 1 - c.col, h - 1 - c.row};
        case Transform::TurnRight: return {h - 1 - c.row, c.col};
        case Transform::TurnLeft: return {c.row, w - 1 - c.col};
    }
    return c;
}

std::pair<GridCell, GridCell> transform_pair(Transform t, std::int32_t w, std::int32_t h, GridCell a, GridCell b) {
    return {transform_cell(t, w, h, a), transform_cell(t, w, h, b)};
}

// The cells a stroke at this position would reach, each once, in the order of symmetry_shape. It
// neither drops images outside the grid nor asks cell_symmetric, both of which happen when
// painting.
std::vector<GridCell> mirror_cells(Symmetry mode, std::int32_t w, std::int32_t h, std::int32_t column, std::int32_t row) {
    std::vector<GridCell> out;
    for (const Transform t : symmetry_shape(mode)) {
        const GridCell image = transform_cell(t, w, h, {column, row});
        if (std::find(out.begin(), out.end(), image) == out.end()) out.push_back(image);
    }
    return out;
}

// Tells whether a glyph can stand here without contradicting its own images. Only BothAxes and
// HalfTurn are tested; in the other modes an image that falls on the painted cell is skipped and
// the chosen glyph stays.
bool cell_symmetric(Symmetry mode, std::int32_t w, std::int32_t h, std::int32_t column, std::int32_t row,
                    char32_t glyph) {
    if (mode != Symmetry::BothAxes && mode != Symmetry::HalfTurn) return true;
    const GridCell cell{column, row};
    const std::vector<Transform> checked = mode == Symmetry::BothAxes
                                               ? std::vector<Transform>{Transform::FlipH, Transform::FlipV, Transform::Turn180}
                                               : std::vector<Transform>{Transform::Turn180};
    if (!is_digit(glyph)) {
        // A cell that a transform leaves in place must hold a glyph that the transform also leaves
        // alone. At the centre of a 9 by 9 map in HalfTurn, "/" is accepted, while "^" would have
        // to become "v" and is refused.
        for (const Transform t : checked)
            if (transform_cell(t, w, h, cell) == cell && orient_glyph(glyph, t) != glyph) return false;
        return true;
    }
    const auto near = clearances(w, h, cell);
    for (const Transform t : checked) {
        const GridCell image = transform_cell(t, w, h, cell);
        // The image needs a different digit, and one cell cannot hold two.
        if (image == cell) return false;
        // The image's clearance cells must be the images of this cell's clearance cells. In
        // HalfTurn on a 9 by 9 map, column 4, row 1 has clearances (3,1) and (4,2), which turn
        // into (5,7) and (4,6). The image at (4,7) has (3,7) and (4,6), so the digit is refused.
        if (!same_set(transform_pair(t, w, h, near.first, near.second), clearances(w, h, image))) return false;
    }
    return true;
}

// Single point through which painting writes. Cells outside the grid or beyond the glyph list are
// ignored, so callers may pass images that miss the map.
void edit_cell(EditBatch& batch, std::int32_t column, std::int32_t row, char32_t glyph) {
    CustomMap& m = batch.map;
    if (!cell_inside(m, column, row)) return;
    const std::size_t i = index_of(m, column, row);
    if (i >= m.glyphs.size()) return;  // never written
    const char32_t old = m.glyphs[i];
    const std::uint64_t key = key_of(column, row);
    if (const auto it = batch.index.find(key); it != batch.index.end()) {
        // A cell already logged keeps its first old glyph and only its new one moves on, so the
        // list holds each cell once however often the batch touches it. This runs even when the
        // glyph returns to its old value, which without_no_ops sorts out later.
        batch.changes[it->second].new_glyph = glyph;
    } else if (glyph != old) {
        batch.index.emplace(key, batch.changes.size());
        batch.changes.push_back(CellChange{old, glyph, column, row});
    }
    m.glyphs[i] = glyph;
}

// Paints one cell and its images. Ordinary glyphs are simply written; a digit is moved, because
// its former cells are cleared and digits it overwrites are put into the cells set free. Nothing
// is painted if the cell is outside the map or cell_symmetric refuses it.
void paint_glyph(EditBatch& batch, std::int32_t x, std::int32_t y, char32_t c, Symmetry mode) {
    CustomMap& m = batch.map;
    const std::int32_t w = m.width, h = m.height;
    if (!cell_inside(m, x, y) || !cell_symmetric(mode, w, h, x, y, c)) return;

    std::vector<std::pair<GridCell, char32_t>> images;
    for (const Transform t : symmetry_shape(mode)) {
        const GridCell image = transform_cell(t, w, h, {x, y});
        // On an axis or at the centre several transforms reach the same cell, and the first one
        // decides its glyph.
        if (std::any_of(images.begin(), images.end(), [&](const auto& e) { return e.first == image; })) continue;
        char32_t g = c;
        if (is_digit(c)) {
            // In BothAxes, A and B trade places between the upper and lower images: A painted at
            // the top left gives A at the top right and B on both lower cells. In other modes they
            // are copied unchanged.
            g = spawn_under(c, t);
        } else if ((c == U'A' || c == U'B') && mode == Symmetry::BothAxes &&
                   (t == Transform::FlipV || t == Transform::Turn180)) {
            g = c == U'A' ? U'B' : U'A';
        } else {
            g = orient_glyph(c, t);
        }
        images.emplace_back(image, g);
    }
    if (!is_digit(c)) {
        for (const auto& [cell, g] : images) edit_cell(batch, cell.col, cell.row, g);
        return;
    }

    auto painted_digit = [&](char32_t g) {
        return std::any_of(images.begin(), images.end(), [g](const auto& e) { return e.second == g; });
    };
    // Digits about to be overwritten that are not being painted themselves. This and the search
    // for held cells must finish before the first edit, since edit_cell changes the map that
    // glyph_at reads.
    std::vector<char32_t> displaced;
    for (const auto& [cell, g] : images) {
        const char32_t here = glyph_at(m, cell.col, cell.row);
        if (is_digit(here) && !painted_digit(here)) displaced.push_back(here);
    }
    std::vector<GridCell> held;
    for (const auto& [cell, g] : images)
        for (std::int32_t r = 0; r < h; ++r)
            for (std::int32_t col = 0; col < w; ++col)
                if (glyph_at(m, col, r) == g) held.push_back({col, r});
    // Former cells of the painted digits that do not get painted again; these are the places open
    // to displaced digits.
    std::vector<GridCell> elsewhere;
    for (const GridCell cell : held)
        if (std::none_of(images.begin(), images.end(), [&](const auto& e) { return e.first == cell; }))
            elsewhere.push_back(cell);
    // Clearing comes before painting, otherwise a digit painted onto one of its former cells would
    // be wiped.
    for (const GridCell cell : held) edit_cell(batch, cell.col, cell.row, U'.');
    std::vector<GridCell> painted;
    for (const auto& [cell, g] : images) {
        edit_cell(batch, cell.col, cell.row, g);
        painted.push_back(cell);
    }
    // With 1 at P and 2 at Q, painting 1 on Q clears P, writes 1 at Q and then 2 at P, so the two
    // swap. Pairing stops at the shorter list: if the painted digit was not on the map, no cell is
    // set free and the overwritten digit is not placed again.
    for (std::size_t j = 0; j < elsewhere.size() && j < displaced.size(); ++j) {
        edit_cell(batch, elsewhere[j].col, elsewhere[j].row, displaced[j]);
        painted.push_back(elsewhere[j]);
    }
    // Both clearance cells of each digit placed here become "_", except where another digit
    // stands. The "_" cells around a digit's former place are not turned back.
    for (const GridCell cell : painted) {
        const auto [along_row, along_column] = clearances(w, h, cell);
        for (const GridCell n : {along_row, along_column})
            if (cell_inside(m, n.col, n.row) && !is_digit(glyph_at(m, n.col, n.row))) edit_cell(batch, n.col, n.row, U'_');
    }
}

// One batch covers the whole stroke, so overlapping cells and images merge into one change per
// cell. The map is already painted when the list is returned.
std::vector<CellChange> paint_cells(CustomMap& map, const std::vector<GridCell>& cells, char32_t glyph, Symmetry mode) {
    EditBatch batch{map, {}, {}};
    for (const GridCell c : cells) paint_glyph(batch, c.col, c.row, glyph, mode);
    return without_no_ops(std::move(batch.changes));
}

std::vector<CellChange> paste_pattern(CustomMap& map, const LayoutPattern& pattern, std::int32_t column,
                                      std::int32_t row, Symmetry mode) {
    // The loops below index the glyphs by width and height, so the string must fill them exactly.
    // A negative size counts as zero and passes with an empty string, which then returns early.
    KESTROVA_CHECK(pattern.glyphs.size() ==
                       static_cast<std::size_t>(std::max(pattern.width, 0)) * static_cast<std::size_t>(std::max(pattern.height, 0)),
                   "a pattern's glyphs do not fill its size");
    if (pattern.glyphs.empty()) return {};
    EditBatch batch{map, {}, {}};
    // Cells are painted in row order, so where mirrored copies overlap, the later pattern cell
    // wins. A digit that occurs twice in the pattern moves to its last position.
    for (std::int32_t i = 0; i < pattern.height; ++i)
        for (std::int32_t j = 0; j < pattern.width; ++j)
            paint_glyph(batch, column + j, row + i,
                        pattern.glyphs[static_cast<std::size_t>(i) * pattern.width + static_cast<std::size_t>(j)], mode);
    return without_no_ops(std::move(batch.changes));
}

void apply_changes(CustomMap& map, const std::vector<CellChange>& changes) {
    for (const CellChange& c : changes)
        if (cell_inside(map, c.column, c.row) && index_of(map, c.column, c.row) < map.glyphs.size())
            map.glyphs[index_of(map, c.column, c.row)] = c.new_glyph;
}

// Walks backwards so that a list naming a cell twice still ends at its oldest glyph: for a to b,
// then b to c, it writes b and then a.
void revert_changes(CustomMap& map, const std::vector<CellChange>& changes) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        if (cell_inside(map, it->column, it->row) && index_of(map, it->column, it->row) < map.glyphs.size())
            map.glyphs[index_of(map, it->column, it->row)] = it->old_glyph;
}

// Collects the cells joined to the start by equal glyphs through their four sides; diagonal
// contact does not count. A start outside the grid gives an empty list.
std::vector<GridCell> flood_region(const CustomMap& map, std::int32_t column, std::int32_t row) {
    std::vector<GridCell> out;
    if (!cell_inside(map, column, row)) return out;
    const char32_t target = glyph_at(map, column, row);
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), 0);
    std::deque<GridCell> queue{{column, row}};
    visited[index_of(map, column, row)] = 1;
    while (!queue.empty()) {
        const GridCell c = queue.front();
        queue.pop_front();
        out.push_back(c);
        for (const GridCell n : {GridCell{c.col + 1, c.row}, GridCell{c.col - 1, c.row}, GridCell{c.col, c.row + 1},
                                 GridCell{c.col, c.row - 1}}) {
            if (!cell_inside(map, n.col, n.row) || visited[index_of(map, n.col, n.row)] || glyph_at(map, n.col, n.row) != target)
                continue;
            // Marked when queued, not when taken out, so a cell reached from two neighbours enters
            // the queue once.
            visited[index_of(map, n.col, n.row)] = 1;
            queue.push_back(n);
        }
    }
    // The search finds cells in rings around the start; sorting gives callers a row by row order.
    std::sort(out.begin(), out.end(), [](GridCell a, GridCell b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    return out;
}

// Moves one side step at a time, never diagonally, so the line has nx + ny + 1 cells and no corner
// gaps. Equal end points give one cell.
std::vector<GridCell> line_cells(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    std::vector<GridCell> out{{x0, y0}};
    const std::int64_t nx = std::abs(std::int64_t{x1} - x0), ny = std::abs(std::int64_t{y1} - y0);
    const std::int32_t sx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, sy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    std::int64_t i = 0, j = 0;
    std::int32_t x = x0, y = y0;
    while (i < nx || j < ny) {
        // Compares (i + 1/2) / nx with (j + 1/2) / ny, multiplied out to avoid division by zero; a
        // tie steps in y. From (0,0) to (2,1) the tests are 1 < 2, 3 < 2 and 3 < 6, giving (1,0),
        // (1,1) and (2,1). An axis that has reached its end is not chosen again.
        if (ny * (2 * i + 1) < nx * (2 * j + 1)) {
            x += sx;
            ++i;
        } else {
            y += sy;
            ++j;
        }
        out.push_back({x, y});
    }
    return out;
}

std::vector<GridCell> rect_cells(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, bool filled) {
    const std::int32_t left = std::min(x0, x1), right = std::max(x0, x1);
    const std::int32_t top = std::min(y0, y1), bottom = std::max(y0, y1);
    std::vector<GridCell> out;
    // The 64-bit counters let the loops end even when the last row or column is the largest 32-bit
    // value.
    for (std::int64_t r = top; r <= bottom; ++r) {
        const bool full = filled || r == top || r == bottom;
        for (std::int64_t c = left; c <= right; ++c)
            if (full || c == left || c == right) out.push_back({static_cast<std::int32_t>(c), static_cast<std::int32_t>(r)});
    }
    return out;
}

LayoutPattern copy_pattern(const CustomMap& map, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // The corners may come in any order and are clipped to the map, so the pattern can be smaller
    // than the area asked for and starts at the first cell inside.
    const std::int64_t left = std::max<std::int64_t>(std::min(x0, x1), 0);
    const std::int64_t right = std::min<std::int64_t>(std::max(x0, x1), std::int64_t{map.width} - 1);
    const std::int64_t top = std::max<std::int64_t>(std::min(y0, y1), 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(y0, y1), std::int64_t{map.height} - 1);
    LayoutPattern p;
    p.width = static_cast<std::int32_t>(std::max<std::int64_t>(right - left + 1, 0));
    p.height = static_cast<std::int32_t>(std::max<std::int64_t>(bottom - top + 1, 0));
    // An area wholly off the map, such as columns 7 to 9 of a map 5 wide, leaves a zero size and
    // no glyphs, which paste_pattern accepts and ignores.
    if (p.width < 1 || p.height < 1) return p;
    for (std::int64_t r = top; r <= bottom; ++r)
        for (std::int64_t c = left; c <= right; ++c)
            p.glyphs += glyph_at(map, static_cast<std::int32_t>(c), static_cast<std::int32_t>(r));
    return p;
}

// Reverses the cell order and also flips each glyph: "/.>" mirrored left to right becomes "<.\".
// Digits, A and B only move. The glyphs must fill the pattern's size, which is not checked here.
LayoutPattern mirror_pattern(const LayoutPattern& pattern, bool left_right) {
    LayoutPattern out = pattern;
    const auto w = static_cast<std::size_t>(std::max(pattern.width, 0));
    for (std::int32_t r = 0; r < pattern.height; ++r)
        for (std::int32_t c = 0; c < pattern.width; ++c) {
            const std::int32_t from_c = left_right ? pattern.width - 1 - c : c;
            const std::int32_t from_r = left_right ? r : pattern.height - 1 - r;
            out.glyphs[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)] =
                orient_glyph(pattern.glyphs[static_cast<std::size_t>(from_r) * w + static_cast<std::size_t>(from_c)],
                             left_right ? Transform::FlipH : Transform::FlipV);
        }
    return out;
}

// A quarter turn clockwise: width and height trade places, and row r, column c goes to row c,
// column height - 1 - r, as TurnRight does. The pattern "^." becomes a column with ">" above ".".
LayoutPattern rotate_pattern(const LayoutPattern& pattern) {
    LayoutPattern out;
    out.width = pattern.height;
    out.height = pattern.width;
    out.glyphs.assign(pattern.glyphs.size(), U'.');
    const auto ow = static_cast<std::size_t>(std::max(out.width, 0));
    for (std::int32_t r = 0; r < pattern.height; ++r)
        for (std::int32_t c = 0; c < pattern.width; ++c)
            out.glyphs[static_cast<std::size_t>(c) * ow + static_cast<std::size_t>(pattern.height - 1 - r)] =
                turn_glyph(pattern.glyphs[static_cast<std::size_t>(r) * pattern.width + static_cast<std::size_t>(c)], 1);
    return out;
}

std::vector<CellChange> resize_layout(CustomMap& map, std::int32_t w, std::int32_t h) {
    const std::int32_t old_w = map.width, old_h = map.height;
    // Rounds down for negative numbers too, where plain division would round toward zero. Growing
    // from 7 to 10 gives -3 and a shift of -2, so old column 1 lands on new column 3; shrinking
    // from 10 to 7 gives a shift of 1.
    auto floor_half = [](std::int64_t d) { return static_cast<std::int32_t>(d >= 0 ? d / 2 : -((-d + 1) / 2)); };
    const std::int32_t fx = floor_half(std::int64_t{old_w} - w);
    const std::int32_t fy = floor_half(std::int64_t{old_h} - h);
    std::u32string grid;
    if (w >= 1 && h >= 1) {
        grid.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), U'.');
        for (std::int32_t r = 0; r < h; ++r)
            for (std::int32_t c = 0; c < w; ++c) {
                char32_t& g = grid[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)];
                if (r == 0 || c == 0 || r == h - 1 || c == w - 1) {
                    g = U'#';
                    continue;
                }
                const std::int64_t oc = std::int64_t{c} + fx, orow = std::int64_t{r} + fy;
                // Only the old inner cells are carried over. The old border must not end up
                // inside: growing from 5 to 7 wide gives fx = -1, so new column 1 looks at old
                // column 0 and stays ".".
                if (oc >= 1 && oc <= old_w - 2 && orow >= 1 && orow <= old_h - 2)
                    g = glyph_at(map, static_cast<std::int32_t>(oc), static_cast<std::int32_t>(orow));
            }
    }
    // Compares by position in the new grid, without the shift, and must run while the map still
    // holds its old size and glyphs. The list names neither the old size, nor old cells beyond the
    // new grid, nor actors that were dropped, so it does not describe the resize completely.
    std::vector<CellChange> changes;
    for (std::int32_t r = 0; r < h; ++r)
        for (std::int32_t c = 0; c < w; ++c) {
            const char32_t now = grid[static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)];
            const char32_t before = glyph_at(map, c, r);
            if (now != before) changes.push_back({before, now, c, r});
        }
    // Actors move by the same shift as the glyphs, and those that fall outside the new grid are
    // removed. Unlike glyphs, they may land on the border.
    if (map.level) {
        auto& actors = map.level->atores;
        std::vector<PlacedActor> kept;
        for (PlacedActor a : actors) {
            const std::int64_t nc = std::int64_t{a.column} - fx, nr = std::int64_t{a.row} - fy;
            if (nc < 0 || nr < 0 || nc >= w || nr >= h) continue;
            a.column = static_cast<std::int32_t>(nc);
            a.row = static_cast<std::int32_t>(nr);
            kept.push_back(std::move(a));
        }
        actors = std::move(kept);
    }
    // Replaced last, since the steps above read the old grid through glyph_at. A width or height
    // below 1 is stored as given, with an empty grid.
    map.width = w;
    map.height = h;
    map.glyphs = std::move(grid);
    return changes;
}

}  // namespace kestrova::core

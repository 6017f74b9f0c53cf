/*
 * Keeps the paint grid and its colour counters in step, and reveals hidden exits in the campaign.
 * Both the roller trail (paint_cell) and the colour left pending by a blast (paint_pending_cell)
 * go through paint_colour, which changes a cell and the counters together. The paint mode's end
 * rule and score read those counters, so writing a cell any other way would falsify the result.
 */
#include "core/game/mode_hooks.hpp"

#include "base/check.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

// Keeps counts[c] equal to the number of cells painted in colour c. Turning a cell from colour 1
// to 2 takes one from counts[1] and adds one to counts[2]; an unpainted cell only adds, and a cell
// that already has the colour changes nothing.
void paint_colour(PaintState& paint, std::size_t index, std::uint8_t colour) {
    KESTROVA_CHECK(colour < 4, "paint colour out of range");
    KESTROVA_CHECK(index < paint.cells.size(), "paint cell out of range");
    PaintCell& cell = paint.cells[index];
    if (cell.painted && cell.colour == colour) return;
    if (cell.painted) {
        KESTROVA_CHECK(cell.colour < 4, "paint colour out of range");
        --paint.counts[cell.colour];
    }
    cell = PaintCell{true, colour};
    ++paint.counts[colour];
}

void paint_cell(Game& game, std::uint8_t slot) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    const Player& p = game.players[slot];
    if (p.roller_timer == 0) return;
    const std::int32_t col = cell_of(p.x), row = cell_of(p.y);
    if (!in_grid(game, col, row)) return;
    const TileKind kind = game.tiles[cell_index(game, col, row)].kind;
    if (kind != TileKind::Floor && kind != TileKind::ItemTile) return;
    auto* paint = mode_as<PaintState>(game);
    if (!paint) return;
    // The paint grid is 15 cells wide, stored row by row: column 3 of row 2 is cell 3 + 15 * 2 =
    // 33.
    const auto index = static_cast<std::size_t>(col + 15 * row);
    if (index >= paint->cells.size()) return;
    paint_colour(*paint, index, slot);
}

void paint_pending_cell(Game& game, std::size_t index) {
    if (auto* paint = mode_as<PaintState>(game)) {
        if (index >= paint->pending.size()) return;
        const PaintCell pending = paint->pending[index];
        paint->pending[index] = PaintCell{};  // an unpainted cell keeps no colour (the online state carries none)
        if (pending.painted && index < paint->cells.size()) paint_colour(*paint, index, pending.colour);
        return;
    }
    // In the campaign a dying flame over an alternate exit hidden under a
    // crate reveals it; only the first one of a level is announced.
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    KESTROVA_CHECK(game.width > 0, "campaign grid without width");
    const auto w = static_cast<std::size_t>(game.width);
    // Campaign levels vary in width, so the index is split by the game's own width: with width 20,
    // index 47 is column 7, row 2.
    const auto col = static_cast<std::int32_t>(index % w), row = static_cast<std::int32_t>(index / w);
    const TrickCell cell = trick_cell(game, col, row);
    // The low bit of the exit's first byte marks it as an alternate one; other exits are not
    // announced.
    if (cell.tag != TrickTag::Exit || !(cell.first & 1) || level->alt_revealed) return;
    level->alt_revealed = true;
    game.events.push_back(ev::ExitRevealed{col, row});
}

}  // namespace kestrova::core

#include "core/modes/paint_rules.hpp"

#include "base/check.hpp"

namespace kestrova::core {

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
    const auto index = static_cast<std::size_t>(col + 15 * row);
    if (index >= paint->cells.size()) return;
    paint_colour(*paint, index, slot);
}

void paint_pending_cell(Game& game, std::size_t index) {
    if (auto* paint = mode_as<PaintState>(game)) {
        if (index >= paint->pending.size()) return;
        const PaintCell pending = paint->pending[index];
        paint->pending[index].painted = false;
        if (pending.painted && index < paint->cells.size()) paint_colour(*paint, index, pending.colour);
        return;
    }
    // The campaign's hidden exits are revealed by the level rules, which
    // read the layout in force.
}

}  // namespace kestrova::core

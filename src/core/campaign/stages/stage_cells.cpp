/*
 * Turns a stage's layout into tiles in four passes whose order matters. The first walks the cells,
 * rolls the random ones and lists the crates free to take an item. The second writes the sample
 * and the fixed items over their cells, the third shuffles the list, and the last hands out the
 * stage's draws along it. The rolls and the shuffle advance one local generator, so adding or
 * dropping a roll changes the results after it.
 */
#include "core/campaign/stages/stage_cells.hpp"

#include <utility>

#include "core/game/rng.hpp"

namespace kestrova::core {

namespace {

// Tiles built without an item still carry this one, and the crate of a Key cell relies on it: that
// case names no item.
constexpr auto kDefaultItem = static_cast<std::uint16_t>(Item::Key);

Tile tile(TileKind kind, std::uint8_t data = 0) { return Tile{kind, data, kDefaultItem}; }

bool actor_on(const Stage& stage, std::uint32_t column, std::uint32_t row) {
    for (const StageActor& a : stage.actors)
        if (a.column == column && a.row == row) return true;
    return false;
}

// Cells held for the sample or a fixed item stay off the crate list; otherwise a draw in the last
// pass could overwrite what was placed there.
bool reserved(const Stage& stage, std::uint32_t column, std::uint32_t row) {
    if (stage.amostra && static_cast<std::uint32_t>((*stage.amostra)[0]) == column &&
        static_cast<std::uint32_t>((*stage.amostra)[1]) == row)
        return true;
    for (const FixedItem& f : stage.fixed_items)
        if (f.column == column && f.row == row) return true;
    return false;
}

}  // namespace

std::vector<Tile> roll_stage_cells(const Stage& stage, std::uint8_t humans) {
    const MapLayout& layout = stage.layout;
    // Also keeps the casts below from turning a negative size into a huge one.
    if (layout.width <= 0 || layout.height <= 0) return {};
    const auto width = static_cast<std::uint32_t>(layout.width);
    const auto height = static_cast<std::uint32_t>(layout.height);
    std::uint64_t rng = stage.semente;
    std::vector<Tile> tiles;
    tiles.reserve(std::size_t{width} * height);
    std::vector<std::uint32_t> crates;  // cell indices of the crates that may hide a drawn item
    crates.reserve(layout.cells.size());

    for (std::uint32_t row = 0; row < height; ++row)
        for (std::uint32_t column = 0; column < width; ++column) {
            // Each case pushes exactly one tile, so the count so far is this cell's row-major
            // index. A case that pushed none would shift the rest of the grid.
            const auto index = static_cast<std::uint32_t>(tiles.size());
            const Cell cell = layout.cells[index];
            switch (cell.kind) {
                case CellKind::Wall:
                    tiles.push_back(tile(TileKind::Wall));
                    break;
                case CellKind::Barrel:
                    tiles.push_back(tile(TileKind::Barrel));
                    break;
                case CellKind::Crystal:
                    tiles.push_back(tile(TileKind::Crystal, cell.payload));
                    break;
                case CellKind::Lever:
                    tiles.push_back(tile(TileKind::Lever));
                    break;
                case CellKind::Prop:
                    tiles.push_back(tile(TileKind::Prop));
                    break;
                case CellKind::Switch:
                    tiles.push_back(tile(TileKind::Switch, 0));
                    break;
                case CellKind::Door:
                    tiles.push_back(tile(TileKind::Door));
                    break;
                case CellKind::Key:
                    tiles.push_back(tile(TileKind::Crate, kCrateItem));
                    break;
                case CellKind::Nugget:
                    tiles.push_back(tile(TileKind::Gold, 1));
                    break;
                case CellKind::Cart:
                    tiles.push_back(tile(TileKind::Cart));
                    break;
                case CellKind::Crate:
                    tiles.push_back(tile(TileKind::Crate, kCrateEmpty));
                    if (!reserved(stage, column, row)) crates.push_back(index);
                    break;
                // Not added to the list, so no draw ever hides an item in a target's crate.
                case CellKind::Target:
                    tiles.push_back(tile(TileKind::Crate, kCrateEmpty));
                    break;
                case CellKind::AltExit:
                    tiles.push_back(stage.door_exit ? tile(TileKind::Door)
                                                    : tile(TileKind::Crate, kCrateEmpty));
                    break;
                case CellKind::Random: {
                    // Drawn on every random cell, so that a reserved cell does
                    // not shift the crates after it.
                    const std::uint64_t draw = splitmix64_next(rng);
                    // caixotes works as a percentage: at 30, remainders 0 to 29 give a crate and
                    // 30 to 99 give floor. An actor's cell becomes floor whatever the draw.
                    if (reserved(stage, column, row)) {
                        tiles.push_back(tile(TileKind::Crate, kCrateEmpty));
                    } else if (draw % 100 >= stage.caixotes || actor_on(stage, column, row)) {
                        tiles.push_back(tile(TileKind::Floor));
                    } else {
                        tiles.push_back(tile(TileKind::Crate, kCrateEmpty));
                        crates.push_back(index);
                    }
                    break;
                }
                default:
                    tiles.push_back(tile(TileKind::Floor));
                    break;
            }
        }

    // Replaces whatever the layout put there, so of two items on one cell the later call wins;
    // cells off the grid are skipped.
    const auto place = [&](std::int64_t column, std::int64_t row, std::uint16_t item) {
        if (column < 0 || row < 0 || column >= layout.width || row >= layout.height) return;
        tiles[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column)] =
            Tile{TileKind::Crate, kCrateItem, item};
    };
    if (stage.amostra)
        place((*stage.amostra)[0], (*stage.amostra)[1], static_cast<std::uint16_t>(Item::Sample));
    for (const FixedItem& f : stage.fixed_items) place(f.column, f.row, f.item);

    // Fisher-Yates from the back; a list of zero or one crate takes no draw. Without it the items
    // would gather in the top rows.
    for (std::size_t k = crates.size(); k-- > 1;) {
        const std::size_t j = static_cast<std::size_t>(splitmix64_next(rng) % (k + 1));
        std::swap(crates[k], crates[j]);
    }

    // Zero humans count as one.
    const std::uint32_t m = humans == 0 ? 2u : std::uint32_t{humans} + 1;
    std::size_t next_draw = 0;
    std::uint32_t left = 0;  // crates the current draw still fills
    std::uint16_t item = 0;
    for (const std::uint32_t crate : crates) {
        // A loop, so that draws of weight 0 are passed over.
        while (left == 0 && next_draw < stage.draws.size()) {
            const ItemDraw& d = stage.draws[next_draw++];
            const std::uint32_t copies = std::uint32_t{d.weight} * m;
            // Half the copies, rounded up: weight 3 with two humans makes 9 copies and fills 5
            // crates.
            left = copies - copies / 2;
            item = d.item;
        }
        // The draws are used up and the remaining crates stay empty. When the crates run out
        // first, the later draws go unplaced.
        if (left == 0) break;
        tiles[crate] = Tile{TileKind::Crate, kCrateItem, item};
        --left;
    }
    return tiles;
}

}  // namespace kestrova::core

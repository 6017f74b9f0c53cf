/*
 * Tests single cells and searches for floor near a point. The searches share next_in_column, which
 * moves the caller's ColumnSpanWalk forward, and ring_free_floor runs one such walk per column of
 * each square.
 */
#include "core/campaign/levels/floor_queries.hpp"
#include "core/game/campaign_hooks.hpp"

#include <algorithm>

#include "core/maps/layout_queries.hpp"

namespace kestrova::core {

bool miner_can_enter(const Game& game, std::int32_t column, std::int32_t row) {
    if (!in_grid(game, column, row)) return false;
    // Valid only after the grid test above, as the index is used on tiles and flames unchecked.
    const std::size_t i = cell_index(game, column, row);
    if (!floor_like(game.tiles[i].kind)) return false;
    if (bomb_at(game, column, row)) return false;
    if (game.flames[i].timer != 0) return false;
    const auto* level = mode_as<LevelState>(game);
    // Boss and mimic are asked about only in a campaign level; elsewhere the tests above decide.
    if (!level) return true;
    return !boss_body_on(game, column, row) && !mimic_asleep_on(game, column, row);
}

namespace {

template <typename Test>
std::optional<GridCell> next_in_column(const Game& game, ColumnSpanWalk& walk, Test&& test) {
    while (walk.next <= walk.last) {
        // The row advances before it is tested, so calling again with the same walk resumes below
        // the cell just returned.
        const auto row = static_cast<std::int32_t>(walk.next++);
        if (in_grid(game, walk.column, row) && test(walk.column, row)) return GridCell{walk.column, row};
    }
    return std::nullopt;
}

// Does no bounds check; next_in_column runs in_grid first.
bool floor_at(const Game& game, std::int32_t column, std::int32_t row) {
    return game.tiles[cell_index(game, column, row)].kind == TileKind::Floor;
}

}  // namespace

std::optional<GridCell> next_free_floor(const Game& game, ColumnSpanWalk& walk) {
    return next_in_column(game, walk, [&](std::int32_t c, std::int32_t r) {
        return floor_at(game, c, r) && !bomb_at(game, c, r);
    });
}

std::optional<GridCell> next_floor(const Game& game, ColumnSpanWalk& walk) {
    return next_in_column(game, walk, [&](std::int32_t c, std::int32_t r) { return floor_at(game, c, r); });
}

std::optional<GridCell> ring_free_floor(const Game& game, std::int32_t start, std::int32_t end, GridCell centre) {
    // A negative start counts as 0, and end itself is not searched.
    for (std::int64_t r = start < 0 ? 0 : start; r < end; ++r) {
        // Columns and rows outside the grid are skipped by the column walk;
        // clamping keeps a far-off centre from walking a huge square.
        const std::int64_t c0 = std::max<std::int64_t>(std::int64_t{centre.col} - r, 0);
        const std::int64_t c1 = std::min<std::int64_t>(std::int64_t{centre.col} + r, game.width - 1);
        const std::int64_t r0 = std::max<std::int64_t>(std::int64_t{centre.row} - r, 0);
        const std::int64_t r1 = std::min<std::int64_t>(std::int64_t{centre.row} + r, game.height - 1);
        // Covers the full square, not just its rim: around column 5, row 5 with radius 1, it tries
        // columns 4 to 6 from row 4 down, centre included.
        for (std::int64_t c = c0; c <= c1; ++c) {
            ColumnSpanWalk walk{static_cast<std::int32_t>(c), r0, static_cast<std::int32_t>(r1)};
            if (const auto cell = next_free_floor(game, walk)) return cell;
        }
    }
    return std::nullopt;
}

}  // namespace kestrova::core

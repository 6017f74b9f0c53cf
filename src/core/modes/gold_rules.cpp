/*
 * Moves gold from a stunned miner's bag to the floor and answers queries about banked gold and the
 * next cave-in. stun_player asks gold_drop_ok about the four neighbouring cells, draws one of
 * those that qualify, takes a nugget from the bag and hands it to drop_gold, which writes the tile
 * and queues the event. The queries read GoldRushState and give zero or an empty answer in other
 * modes.
 */
#include "core/modes/gold_rules.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "core/game/bombs.hpp"

namespace kestrova::core {

bool is_deposit_cell(std::int32_t col, std::int32_t row) {
    return std::any_of(std::begin(kDepositCells), std::end(kDepositCells),
                       [&](GridCell c) { return c.col == col && c.row == row; });
}

void drop_gold(Game& game, std::int32_t col, std::int32_t row, std::uint8_t amount, std::int32_t from_x,
               std::int32_t from_y) {
    // Outside the grid no tile changes, yet the event below is still queued.
    if (in_grid(game, col, row)) {
        Tile& t = game.tiles[cell_index(game, col, row)];
        mark_row_written(game.written, row);
        const std::uint8_t before = t.kind == TileKind::Gold ? t.data : 0;
        const auto sum = static_cast<std::uint8_t>(amount + before);
        t = gold_tile(std::min<std::uint8_t>(sum, kGoldPileMax));
    }
    game.events.push_back(ev::GoldDropped{col, row, from_x, from_y, amount});
}

// Accepts bare floor or a pile with room left, as long as no bomb and no living player is on the
// cell; dead players do not block it.
bool gold_drop_ok(const Game& game, std::int32_t col, std::int32_t row) {
    const Tile t = tile_at(game, col, row);
    // A stage's nugget cell keeps a mark in the tile's count and is not a drop pile.
    const bool pile = t.kind == TileKind::Gold && t.data < kGoldPileMax && t.count == 0;
    if (t.kind != TileKind::Floor && !pile) return false;
    if (bomb_at(game, col, row)) return false;
    return std::none_of(game.players.begin(), game.players.end(), [&](const Player& p) {
        return p.alive && cell_of(p.x) == col && cell_of(p.y) == row;
    });
}

void stun_player(Game& game, std::uint8_t slot) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    drop_held_bomb(game, slot);
    Player& p = game.players[slot];
    p.stun_timer = 90;
    p.moved = false;
    p.digging = false;
    p.dig_progress = 0;
    game.events.push_back(ev::PlayerStunned{slot});
    auto* gold = mode_as<GoldRushState>(game);
    // The stun above applies in any mode. The spill below needs gold rush and a bag that is not
    // empty.
    if (!gold || slot >= 4 || gold->bag[slot] == 0) return;
    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
    GridCell candidates[4];
    std::size_t n = 0;
    for (Dir d : kAllDirs) {
        const GridCell cell{c + dir_dx(d), r + dir_dy(d)};
        if (gold_drop_ok(game, cell.col, cell.row)) candidates[n++] = cell;
    }
    // With no free neighbour the nugget stays in the bag and no random number is drawn.
    if (n == 0) return;
    const GridCell at = candidates[draw_below(game, static_cast<std::uint32_t>(n))];
    --gold->bag[slot];
    ++gold->spilled[slot];
    drop_gold(game, at.col, at.row, 1, c, r);
}

std::int32_t gold_total(const Game& game) {
    const auto* gold = mode_as<GoldRushState>(game);
    if (!gold) return 0;
    KESTROVA_CHECK(game.players.size() <= 4, "gold rush with more than four players");
    std::int32_t sum = 0;
    for (std::size_t s = 0; s < game.players.size(); ++s) sum += gold->banked[s];
    return sum;
}

std::vector<GridCell> gold_spots(const Game& game) {
    const auto* gold = mode_as<GoldRushState>(game);
    return gold ? gold->spots : std::vector<GridCell>{};
}

std::optional<std::uint32_t> cave_in_in(const Game& game) {
    const auto* gold = mode_as<GoldRushState>(game);
    if (!gold || gold->spots.empty()) return std::nullopt;
    // Steps left, for example 60 when the cave-in is set for step 900 and the round is at 840.
    // From step 900 on it gives 0, which also keeps the unsigned subtraction from wrapping.
    return gold->next_cave_in > game.round_steps ? gold->next_cave_in - game.round_steps : 0;
}

}  // namespace kestrova::core

// The rules of the match step that depend on the stage in play: the floor
// kit given back on every return to play, the own-blast escape test of the
// respawn search, and the cell walks of the gold and paint deaths.
#include <array>

#include "base/check.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

// The stage of a campaign match; none in the other modes and for a stage
// that is missing or failed to build.
const Stage* stage_of(const Game& game) {
    if (game.mode != Mode::Campaign) return nullptr;
    const auto* level = mode_as<LevelState>(game);
    return level ? current_level(*level) : nullptr;
}

}  // namespace

void apply_stage_floor(Game& game, std::uint8_t slot) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    const Stage* stage = stage_of(game);
    if (!stage || !stage->piso) return;
    const FloorFile& f = *stage->piso;
    Player& p = game.players[slot];
    p.bombs = f.bombas;
    p.fire = f.fogo;
    p.speed = f.velocidade;
    p.kick = f.chute;
    p.glove = f.luva;
    p.pickaxe = f.picareta;
    p.helmet = f.capacete;
    p.canary = f.canario;
    p.boots = f.botas;
    // One bomb kind at a time, the remote first.
    p.remote = f.detonador;
    p.pierce = f.broca && !f.detonador;
    p.powder = f.polvora && !f.detonador && !f.broca;
}

bool can_escape_own_blast(bool enabled, const Game& game, std::int32_t column, std::int32_t row) {
    if (!enabled) return true;
    std::uint8_t range = 2;
    bool pierce = false;
    if (const Stage* stage = stage_of(game); stage && stage->piso) {
        range = stage->piso->fogo;
        pierce = stage->piso->broca;
    }
    const BlastCells blast = blast_cells(game, column, row, range, pierce);

    struct Entry {
        GridCell cell;
        std::uint8_t steps;
    };
    // Four steps from one cell reach at most 41 cells.
    std::array<Entry, 64> queue{};
    std::size_t head = 0, tail = 0;
    std::array<GridCell, 64> visited{};
    std::size_t seen = 0;
    const auto was_visited = [&](GridCell c) {
        for (std::size_t i = 0; i < seen; ++i)
            if (visited[i] == c) return true;
        return false;
    };
    visited[seen++] = {column, row};
    queue[tail++] = {{column, row}, 0};
    while (head < tail) {
        const Entry e = queue[head++];
        if (e.steps > 0 && !blast.contains(e.cell.col, e.cell.row)) return true;
        if (e.steps > 3) continue;
        for (const Dir d : kAllDirs) {
            const GridCell n{e.cell.col + dir_dx(d), e.cell.row + dir_dy(d)};
            if (!in_grid(game, n.col, n.row) ||
                !passable_for_miner(game.tiles[cell_index(game, n.col, n.row)].kind))
                continue;
            if (bomb_at(game, n.col, n.row) || was_visited(n)) continue;
            visited[seen++] = n;
            queue[tail++] = {n, static_cast<std::uint8_t>(e.steps + 1)};
        }
    }
    return false;
}

std::optional<GridCell> next_gold_drop_cell(const Game& game, GoldDropWalk& walk) {
    constexpr std::int32_t kColumns = 15, kRows = 13;
    while (walk.next < kColumns * kRows) {
        const GridCell c{walk.next % kColumns, walk.next / kColumns};
        ++walk.next;
        if (gold_drop_ok(game, c.col, c.row)) return c;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> next_paint_splash_cell(const Game& game, PaintSplashWalk& walk) {
    static constexpr std::array<GridCell, 5> kOffsets{{{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    while (walk.next < kOffsets.size()) {
        const GridCell c{walk.centre.col + kOffsets[walk.next].col,
                         walk.centre.row + kOffsets[walk.next].row};
        ++walk.next;
        if (c.col < 0 || c.row < 0 || c.col > 14 || c.row > 12 || !in_grid(game, c.col, c.row)) continue;
        const TileKind kind = game.tiles[cell_index(game, c.col, c.row)].kind;
        if (kind == TileKind::Floor || kind == TileKind::ItemTile)
            return static_cast<std::uint32_t>(c.col + 15 * c.row);
    }
    return std::nullopt;
}

}  // namespace kestrova::core

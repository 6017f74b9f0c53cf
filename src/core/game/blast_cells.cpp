#include "core/game/blast_cells.hpp"

#include <algorithm>
#include <deque>

#include "core/game/blast_walk.hpp"

namespace kestrova::core {

namespace {

bool has_cell(const GridCell* first, const GridCell* last, std::int32_t col, std::int32_t row) {
    for (const GridCell* c = first; c != last; ++c) {
        if (c->col == col && c->row == row) return true;
    }
    return false;
}

// Lying, sliding or conveyed: the bombs the danger map counts.
struct CountedBomb {
    GridCell cell;
    std::uint16_t time = 0;
    std::uint8_t range = 0;
    bool pierce = false;
};

struct DangerScratch {
    std::vector<CountedBomb> bombs;
    std::vector<BlastCells> blasts;
};

DangerScratch& danger_scratch() {
    thread_local DangerScratch scratch;
    return scratch;
}

// The answers given under the living BlastCellsShare scopes, by question.
struct SharedBlast {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint8_t range = 0;
    bool pierce = false;
    std::int32_t next = -1;  // the next answer in the same bucket
    BlastCells cells;
};

struct BlastShare {
    int scopes = 0;
    const Game* game = nullptr;
    std::array<std::int32_t, 512> heads{};
    // Only grows, so a step needs no heap once warm; a deque, so that a view
    // handed out stays where it is while later answers are added.
    std::deque<SharedBlast> answers;
    std::size_t used = 0;
    // Nonzero where a live bomb lies, row-major; made at its first use.
    bool bombs_read = false;
    std::vector<std::uint8_t> bomb_cells;
};

BlastShare& blast_share() {
    thread_local BlastShare share;
    return share;
}

std::size_t bucket(std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce) {
    const auto h = static_cast<std::uint32_t>(col) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u ^
                   (static_cast<std::uint32_t>(range) << 1 | static_cast<std::uint32_t>(pierce)) * 83492791u;
    return h % 512;
}

const std::uint8_t* bomb_cells_of(BlastShare& share, const Game& game) {
    if (!share.bombs_read) {
        share.bomb_cells.assign(game.tiles.size(), 0);
        for (const Bomb& b : game.bombs) {
            const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
            if (is_live(b.state) && in_grid(game, c, r)) share.bomb_cells[cell_index(game, c, r)] = 1;
        }
        share.bombs_read = true;
    }
    return share.bomb_cells.data();
}

// bomb_cells: the live bombs' picture, or null to ask the bomb list. The
// arms' cells go straight into the lists. Straight arms leave the centre in
// four directions and cannot meet one another nor the centre: only a cell
// after a crystal's turn can come twice, so only those are looked for among
// the cells listed before them.
void compute_blast(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                   const std::uint8_t* bomb_cells, BlastCells& out) {
    out.cell_count = 0;
    out.chain_count = 0;
    out.cell_list[out.cell_count++] = {col, row};
    if (range == 0) return;
    bool turned = false;
    walk_blast_arms(game, col, row, range, pierce, bomb_cells, [&](std::size_t, const ArmCell& c) {
        if ((!turned || !out.contains(c.x, c.y)) && out.cell_count < kMaxBlastCells)
            out.cell_list[out.cell_count++] = {c.x, c.y};
        if (c.effect == ArmEffect::TileHit && (!turned || !out.chain_contains(c.x, c.y)) &&
            out.chain_count < kMaxBlastCells)
            out.chain_list[out.chain_count++] = {c.x, c.y};
        turned |= c.effect == ArmEffect::Turn;
    });
}

}  // namespace

BlastCellsShare::BlastCellsShare(const Game& game) {
    BlastShare& share = blast_share();
    if (share.scopes++ > 0) return;
    share.game = &game;
    share.heads.fill(-1);
    share.used = 0;
    share.bombs_read = false;
}

BlastCellsShare::~BlastCellsShare() {
    BlastShare& share = blast_share();
    if (--share.scopes == 0) share.game = nullptr;
}

bool BlastCells::contains(std::int32_t col, std::int32_t row) const { return has_cell(begin(), end(), col, row); }
bool BlastCells::chain_contains(std::int32_t col, std::int32_t row) const {
    return has_cell(chain_begin(), chain_end(), col, row);
}

const BlastCells& blast_cells_view(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                                   BlastCells& scratch) {
    BlastShare& share = blast_share();
    if (share.scopes == 0 || share.game != &game) {
        compute_blast(game, col, row, range, pierce, nullptr, scratch);
        return scratch;
    }
    const std::size_t b = bucket(col, row, range, pierce);
    for (std::int32_t i = share.heads[b]; i >= 0; i = share.answers[static_cast<std::size_t>(i)].next) {
        const SharedBlast& a = share.answers[static_cast<std::size_t>(i)];
        if (a.col == col && a.row == row && a.range == range && a.pierce == pierce) return a.cells;
    }
    if (share.used == share.answers.size()) share.answers.emplace_back();
    SharedBlast& a = share.answers[share.used];
    compute_blast(game, col, row, range, pierce, bomb_cells_of(share, game), a.cells);
    a.col = col, a.row = row, a.range = range, a.pierce = pierce;
    a.next = share.heads[b];
    share.heads[b] = static_cast<std::int32_t>(share.used++);
    return a.cells;
}

void blast_cells_into(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                      BlastCells& out) {
    const BlastCells& cells = blast_cells_view(game, col, row, range, pierce, out);
    if (&cells != &out) out = cells;
}

const std::uint8_t* shared_bomb_cells(const Game& game) {
    BlastShare& share = blast_share();
    return share.scopes > 0 && share.game == &game ? bomb_cells_of(share, game) : nullptr;
}

BlastCells blast_cells(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce) {
    BlastCells out;
    blast_cells_into(game, col, row, range, pierce, out);
    return out;
}

std::vector<GridCell> blast_cells_plain(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range) {
    BlastCells b;
    blast_cells_into(game, col, row, range, false, b);
    return {b.begin(), b.end()};
}

void danger_map_into(const Game& game, DangerGrid& out) {
    out.assign(game.tiles.size(), kDangerNone);
    DangerScratch& s = danger_scratch();
    s.bombs.clear();
    for (const Bomb& b : game.bombs) {
        if (!is_live(b.state)) continue;
        s.bombs.push_back({{cell_of(b.x), cell_of(b.y)}, b.remote ? kDangerRemote : b.fuse, b.range, b.pierce});
    }
    const std::size_t n = s.bombs.size();
    if (s.blasts.size() < n) s.blasts.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        blast_cells_into(game, s.bombs[i].cell.col, s.bombs[i].cell.row, s.bombs[i].range, s.bombs[i].pierce, s.blasts[i]);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t h = 0; h < n; ++h) {
            for (std::size_t k = 0; k < n; ++k) {
                if (k == h || s.bombs[k].time <= s.bombs[h].time) continue;
                if (!s.blasts[h].contains(s.bombs[k].cell.col, s.bombs[k].cell.row)) continue;
                s.bombs[k].time = s.bombs[h].time;
                changed = true;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (const GridCell& c : s.blasts[i]) {
            if (!in_grid(game, c.col, c.row)) continue;
            std::uint16_t& v = out[cell_index(game, c.col, c.row)];
            v = std::min(v, s.bombs[i].time);
        }
    }
}

DangerGrid danger_map(const Game& game) {
    DangerGrid out;
    danger_map_into(game, out);
    return out;
}

}  // namespace kestrova::core

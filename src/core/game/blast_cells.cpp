#include "core/game/blast_cells.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "core/game/blast_walk.hpp"
#include "core/game/dir.hpp"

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

constexpr std::size_t kArms = kDirCount;

// The answers given under the living BlastCellsShare scopes, by question;
// the cells of answer k, then its chain, from `cells`.
struct SharedBlast {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint8_t range = 0;
    bool pierce = false;
    std::uint16_t cell_count = 0;
    std::uint16_t chain_count = 0;
    std::int32_t next = -1;  // the next answer in the same bucket
    const GridCell* cells = nullptr;
    // How far each arm read the grid (Up, Down, Left, Right): a change
    // further out, or off the arms, leaves the answer as it is. An arm bent
    // by a crystal can read anywhere.
    std::array<std::uint8_t, kArms> reach{};
    bool turned = false;
    // The changes logged before this were found to leave the answer as it is.
    std::uint32_t checked = 0;
};

// Where the kept answers' cells lie: blocks that are never given back, so
// that a view handed out stays where it is while later answers are added.
class CellStore {
  public:
    static constexpr std::size_t kBlockCells = 8192;
    void reserve(std::size_t cells) {
        while (blocks_.size() * kBlockCells < cells) blocks_.push_back(std::make_unique<GridCell[]>(kBlockCells));
    }
    void clear() { block_ = used_ = 0; }
    // Whether at most half the blocks are in use, so that a step can add
    // its answers without the heap.
    bool roomy() const { return 2 * (block_ + 1) <= blocks_.size(); }
    GridCell* take(std::size_t n) {
        if (blocks_.empty() || used_ + n > kBlockCells) {
            if (!blocks_.empty()) ++block_, used_ = 0;
            if (block_ == blocks_.size()) blocks_.push_back(std::make_unique<GridCell[]>(kBlockCells));
        }
        GridCell* at = blocks_[block_].get() + used_;
        used_ += n;
        return at;
    }

  private:
    std::vector<std::unique_ptr<GridCell[]>> blocks_;
    std::size_t block_ = 0;
    std::size_t used_ = 0;
};
static_assert(2 * kMaxBlastCells <= CellStore::kBlockCells);

struct BlastShare {
    int scopes = 0;
    const Game* game = nullptr;
    // Sized for the match when it is set up (else at first use); they grow
    // only in a step asking more than that, and a later step starts afresh.
    // Each bucket's first answer, under the generation it was set in: a
    // share starting afresh moves to the next generation instead of
    // clearing every bucket.
    struct Head {
        std::uint32_t generation = 0;
        std::int32_t first = -1;
    };
    std::vector<Head> heads;  // a power of two
    std::uint32_t generation = 1;
    std::vector<SharedBlast> answers;
    std::size_t used = 0;
    std::size_t keep_limit = 0;  // answers kept from step to step at most
    CellStore cells;
    BlastCells worked;  // an answer before it is stored
    // Nonzero where a live bomb lies, row-major; made at its first use.
    bool bombs_read = false;
    std::vector<std::uint8_t> bomb_cells;
    // What the kept answers were worked out under: the tiles' version (0
    // when they are not to be kept), the grid's size and the live bombs'
    // cells in list order.
    std::uint64_t tiles_version = 0;
    std::int32_t width = -1;
    std::int32_t height = -1;
    std::vector<std::uint32_t> bombs;
    std::vector<std::uint32_t> bombs_now;
    // The cells whose tile's blast footing changed, or where a live bomb
    // came or went, since the answers were first kept; an answer is checked
    // against those logged after it when it is next asked.
    std::vector<GridCell> changes;
};

BlastShare& blast_share() {
    thread_local BlastShare share;
    return share;
}

constexpr std::size_t kMinAnswers = 512;
// Changes logged before the answers are dropped all at once, and how many
// an answer is checked against before it is worked out afresh instead.
constexpr std::size_t kMaxChanges = 2048;
constexpr std::size_t kMaxChangesChecked = 256;

void size_share(BlastShare& share, std::size_t tiles, std::size_t bombs) {
    if (share.scopes > 0) return;
    // An answer for every second cell, of sixteen cells each, holds what the
    // busiest steps of a battle royale's world ask (some eight hundred
    // answers), and a small arena's questions over many steps.
    const std::size_t answers = std::max(kMinAnswers, tiles / 2);
    if (share.answers.size() < answers) share.answers.resize(answers);
    // Half of them kept at most, so that a step adds its own without the heap.
    share.keep_limit = std::max(share.keep_limit, answers / 2);
    std::size_t buckets = 1;
    while (buckets < 2 * answers) buckets *= 2;
    if (share.heads.size() < buckets) {
        share.heads.assign(buckets, {});
        share.used = 0;
        share.tiles_version = 0;
    }
    // A block beyond, so that a small arena's answers are kept too.
    share.cells.reserve(16 * answers + CellStore::kBlockCells);
    share.changes.reserve(kMaxChanges);
    share.bomb_cells.reserve(tiles);
    share.bombs.reserve(bombs);
    share.bombs_now.reserve(bombs);
}

std::size_t bucket(std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce, std::size_t buckets) {
    const auto h = static_cast<std::uint32_t>(col) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u ^
                   (static_cast<std::uint32_t>(range) << 1 | static_cast<std::uint32_t>(pierce)) * 83492791u;
    return h & (buckets - 1);
}

void live_bomb_cells(const Game& game, std::vector<std::uint32_t>& out) {
    out.clear();
    for (const Bomb& b : game.bombs) {
        const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
        if (is_live(b.state) && in_grid(game, c, r)) out.push_back(static_cast<std::uint32_t>(cell_index(game, c, r)));
    }
}

bool log_change(BlastShare& share, std::uint32_t cell, std::int32_t width) {
    if (share.changes.size() == share.changes.capacity()) return false;
    const auto w = static_cast<std::uint32_t>(width);
    share.changes.push_back({static_cast<std::int32_t>(cell % w), static_cast<std::int32_t>(cell / w)});
    return true;
}

// Logs the cells where a live bomb came or went between the bombs before
// (`bombs_now`, swapped out) and now (`bombs`), keeping the bombs' picture
// up to date where it was made; false when the log is full.
bool log_bomb_changes(BlastShare& share, std::int32_t width) {
    const std::vector<std::uint32_t>& now = share.bombs;
    const std::vector<std::uint32_t>& before = share.bombs_now;
    if (now == before) return true;
    bool room = true;
    if (!share.bombs_read) {
        // Without the picture both lists are logged: more than changed, never less.
        for (const std::uint32_t i : now) room = room && log_change(share, i, width);
        for (const std::uint32_t i : before) room = room && log_change(share, i, width);
        return room;
    }
    // Bit 0: a bomb lay there before; bit 1: one lies there now.
    std::uint8_t* picture = share.bomb_cells.data();
    for (const std::uint32_t i : now) {
        if ((picture[i] & 1) == 0) room = room && log_change(share, i, width);
        picture[i] |= 2;
    }
    for (const std::uint32_t i : before)
        if ((picture[i] & 2) == 0) room = room && log_change(share, i, width);
    for (const std::uint32_t i : before) picture[i] = 0;
    for (const std::uint32_t i : now) picture[i] = 1;
    return room;
}

// Whether the answers kept from earlier shares may serve this match as it
// stands, each checked against the changes logged here when it is asked;
// the bombs they were worked out under are brought up to date.
bool answers_kept(const Game& game, BlastShare& share, const BlastTiles& tiles) {
    live_bomb_cells(game, share.bombs_now);
    std::swap(share.bombs, share.bombs_now);
    const bool same_tiles = tiles.version != 0 && share.tiles_version == tiles.version;
    const bool tiles_listed = tiles.since != 0 && share.tiles_version == tiles.since;
    const std::uint64_t kept_version = share.tiles_version;
    share.tiles_version = tiles.version;
    if (!(same_tiles || tiles_listed) || share.width != game.width || share.height != game.height ||
        game.mode == Mode::Campaign || share.used > share.keep_limit || !share.cells.roomy())
        return false;
    if (!same_tiles && kept_version != tiles.version) {
        for (const std::uint32_t i : tiles.changed)
            if (!log_change(share, i, game.width)) return false;
    }
    return log_bomb_changes(share, game.width);
}

// Whether the changes logged since the answer was last checked leave it as it is.
bool answer_holds(const SharedBlast& a, const std::vector<GridCell>& changes) {
    const std::size_t n = changes.size();
    if (a.checked == n) return true;
    if (a.turned || n - a.checked > kMaxChangesChecked) return false;
    for (std::size_t k = a.checked; k < n; ++k) {
        const std::int32_t dx = changes[k].col - a.col, dy = changes[k].row - a.row;
        if (dx == 0) {
            if (dy < 0 ? -dy <= a.reach[0] : dy > 0 && dy <= a.reach[1]) return false;
        } else if (dy == 0) {
            if (dx < 0 ? -dx <= a.reach[2] : dx <= a.reach[3]) return false;
        }
    }
    return true;
}

const std::uint8_t* bomb_cells_of(BlastShare& share, const Game& game) {
    if (!share.bombs_read) {
        share.bomb_cells.assign(game.tiles.size(), 0);
        for (const std::uint32_t i : share.bombs) share.bomb_cells[i] = 1;
        share.bombs_read = true;
    }
    return share.bomb_cells.data();
}

// bomb_cells: the live bombs' picture, or null to ask the bomb list. The
// arms' cells go straight into the lists. Straight arms leave the centre in
// four directions and cannot meet one another nor the centre: only a cell
// after a crystal's turn can come twice, so only those are looked for among
// the cells listed before them.
// `answer`, when given, is told how far each arm read and whether one turned.
void compute_blast(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                   const std::uint8_t* bomb_cells, BlastCells& out, SharedBlast* answer = nullptr) {
    out.cell_count = 0;
    out.chain_count = 0;
    out.cell_list[out.cell_count++] = {col, row};
    std::array<std::uint8_t, kArms> emitted{};
    bool turned = false;
    if (range != 0) {
        walk_blast_arms(game, col, row, range, pierce, bomb_cells, [&](std::size_t arm, const ArmCell& c) {
            if ((!turned || !out.contains(c.x, c.y)) && out.cell_count < kMaxBlastCells)
                out.cell_list[out.cell_count++] = {c.x, c.y};
            if (c.effect == ArmEffect::TileHit && (!turned || !out.chain_contains(c.x, c.y)) &&
                out.chain_count < kMaxBlastCells)
                out.chain_list[out.chain_count++] = {c.x, c.y};
            turned |= c.effect == ArmEffect::Turn;
            ++emitted[arm];
        });
    }
    if (!answer) return;
    // An arm read the cells it listed and the one that stopped it unlisted (a wall).
    for (std::size_t a = 0; a < kArms; ++a)
        answer->reach[a] = range == 0 ? 0 : static_cast<std::uint8_t>(emitted[a] + 1);
    answer->turned = turned;
}

void open_share(const Game& game, const BlastTiles& tiles) {
    BlastShare& share = blast_share();
    if (share.scopes > 0) {
        ++share.scopes;
        return;
    }
    if (share.heads.empty()) size_share(share, game.tiles.size(), game.bombs.size());
    share.scopes = 1;
    share.game = &game;
    const bool kept = answers_kept(game, share, tiles);
    share.width = game.width;
    share.height = game.height;
    if (kept) return;
    if (++share.generation == 0) {
        std::fill(share.heads.begin(), share.heads.end(), BlastShare::Head{});
        share.generation = 1;
    }
    share.used = 0;
    share.cells.clear();
    share.bombs_read = false;
    share.changes.clear();
}

// Works the blast out into `a`'s storage, checked against every change so far.
void work_out(const Game& game, BlastShare& share, SharedBlast& a) {
    BlastCells& worked = share.worked;
    compute_blast(game, a.col, a.row, a.range, a.pierce, bomb_cells_of(share, game), worked, &a);
    a.cell_count = worked.cell_count;
    a.chain_count = worked.chain_count;
    GridCell* at = share.cells.take(std::size_t{worked.cell_count} + worked.chain_count);
    std::copy_n(worked.cell_list.begin(), worked.cell_count, at);
    std::copy_n(worked.chain_list.begin(), worked.chain_count, at + worked.cell_count);
    a.cells = at;
    a.checked = static_cast<std::uint32_t>(share.changes.size());
}

}  // namespace

BlastCellsShare::BlastCellsShare(const Game& game) { open_share(game, BlastTiles{}); }

BlastCellsShare::BlastCellsShare(const Game& game, std::uint64_t tiles_version) {
    open_share(game, BlastTiles{tiles_version, 0, {}});
}

BlastCellsShare::BlastCellsShare(const Game& game, const BlastTiles& tiles) { open_share(game, tiles); }

BlastCellsShare::~BlastCellsShare() {
    BlastShare& share = blast_share();
    if (--share.scopes == 0) share.game = nullptr;
}

std::uint8_t blast_footing(Tile t) {
    switch (t.kind) {
        case TileKind::ItemTile:
        case TileKind::Floor:
        case TileKind::Gold: return 1;
        case TileKind::Crate: return 2;
        case TileKind::Barrel:
        case TileKind::Prop: return 3;
        case TileKind::Lever:
        case TileKind::Switch: return 4;
        case TileKind::Crystal: return static_cast<std::uint8_t>(5 + (t.data & 1));
        default: return 0;
    }
}

bool BlastView::contains(std::int32_t col, std::int32_t row) const { return has_cell(begin(), end(), col, row); }
bool BlastView::chain_contains(std::int32_t col, std::int32_t row) const {
    return has_cell(chain_begin(), chain_end(), col, row);
}

void size_blast_share(const Game& game) {
    // Bombs lie on different cells but while thrown; a few more than the
    // players could ever lay at once.
    size_share(blast_share(), game.tiles.size(), live_bomb_bound(game));
}

BlastView blast_cells_view(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                           BlastCells& scratch) {
    BlastShare& share = blast_share();
    if (share.scopes == 0 || share.game != &game) {
        compute_blast(game, col, row, range, pierce, nullptr, scratch);
        return scratch;
    }
    const std::size_t b = bucket(col, row, range, pierce, share.heads.size());
    BlastShare::Head& head = share.heads[b];
    if (head.generation != share.generation) head = {share.generation, -1};
    for (std::int32_t i = head.first; i >= 0; i = share.answers[static_cast<std::size_t>(i)].next) {
        SharedBlast& a = share.answers[static_cast<std::size_t>(i)];
        if (a.col == col && a.row == row && a.range == range && a.pierce == pierce) {
            if (answer_holds(a, share.changes)) a.checked = static_cast<std::uint32_t>(share.changes.size());
            else work_out(game, share, a);
            return {a.cells, a.cells + a.cell_count, a.cell_count, a.chain_count};
        }
    }
    if (share.used == share.answers.size()) share.answers.emplace_back();
    SharedBlast& a = share.answers[share.used];
    a.col = col, a.row = row, a.range = range, a.pierce = pierce;
    work_out(game, share, a);
    a.next = head.first;
    head.first = static_cast<std::int32_t>(share.used++);
    return {a.cells, a.cells + a.cell_count, a.cell_count, a.chain_count};
}

void blast_cells_into(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                      BlastCells& out) {
    const BlastView cells = blast_cells_view(game, col, row, range, pierce, out);
    if (cells.begin() != out.begin()) out = cells;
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

#pragma once
// Which cells a blast would reach right now, and when fire from the bombs in
// the arena reaches every cell. Pure reads of the match: any caller, any
// number of times within a step, also the client between steps.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

// The centre and four arms of at most 64 cells each.
inline constexpr std::size_t kMaxBlastCells = 1 + 4 * 64;

// A blast's two lists where they are kept (a BlastCells, or a share's
// answer), read in place: valid while what it looks at is.
struct BlastView {
    const GridCell* cell_list = nullptr;
    const GridCell* chain_list = nullptr;
    std::uint16_t cell_count = 0;
    std::uint16_t chain_count = 0;

    const GridCell* begin() const { return cell_list; }
    const GridCell* end() const { return cell_list + cell_count; }
    std::size_t size() const { return cell_count; }
    const GridCell* chain_begin() const { return chain_list; }
    const GridCell* chain_end() const { return chain_list + chain_count; }
    bool contains(std::int32_t col, std::int32_t row) const;
    bool chain_contains(std::int32_t col, std::int32_t row) const;
};

// Fixed capacity, so asking needs no heap. Iterating a BlastCells walks its
// reached cells. Only the counted heads of the lists are ever read: they are
// neither zero-filled on making nor copied beyond the counts, since a blast
// rarely fills a tenth of its four kilobytes.
struct BlastCells {
    std::array<GridCell, kMaxBlastCells> cell_list;
    std::array<GridCell, kMaxBlastCells> chain_list;
    std::uint16_t cell_count = 0;
    std::uint16_t chain_count = 0;

    BlastCells() = default;
    BlastCells(const BlastCells& other) { *this = other; }
    BlastCells& operator=(const BlastCells& other) {
        if (this == &other) return *this;
        return *this = BlastView(other);
    }
    BlastCells& operator=(const BlastView& v) {
        cell_count = v.cell_count;
        chain_count = v.chain_count;
        std::copy_n(v.cell_list, cell_count, cell_list.begin());
        std::copy_n(v.chain_list, chain_count, chain_list.begin());
        return *this;
    }
    operator BlastView() const { return {cell_list.data(), chain_list.data(), cell_count, chain_count}; }

    const GridCell* begin() const { return cell_list.data(); }
    const GridCell* end() const { return cell_list.data() + cell_count; }
    std::size_t size() const { return cell_count; }
    const GridCell* chain_begin() const { return chain_list.data(); }
    const GridCell* chain_end() const { return chain_list.data() + chain_count; }
    bool contains(std::int32_t col, std::int32_t row) const { return BlastView(*this).contains(col, row); }
    bool chain_contains(std::int32_t col, std::int32_t row) const { return BlastView(*this).chain_contains(col, row); }
};

// The explosion at (col, row): every cell reached (centre first, then the
// arms Up, Down, Left, Right outward, no repeats) and the cells whose tile it
// would set off (barrels, props, levers, switches; never the centre).
void blast_cells_into(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                      BlastCells& out);
BlastCells blast_cells(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce);
// The same without a copy: under a living share (below) the answer it keeps,
// valid while the share lives; else `scratch`, filled.
BlastView blast_cells_view(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                           BlastCells& scratch);
// What a tile does to a blast's arm, as far as the cells it lists go: two
// tiles of one class give every blast the same lists (an item's kind only
// tells burning from keeping, which no list records).
std::uint8_t blast_footing(Tile t);

// What a share is told of the tiles: a number other than 0 that stays the
// same only while every tile keeps its blast_footing, and, when known
// (`since` not 0), the cells whose blast footing changed from the tiles
// numbered `since` to these.
struct BlastTiles {
    std::uint64_t version = 0;
    std::uint64_t since = 0;
    std::span<const std::uint32_t> changed;
};

// While one lives on this thread, blast_cells_into gives a question about
// this match it has already answered the answer it gave: the computer players
// of one step all ask about the same bombs. The match must not change while
// it lives; a question about another match is answered afresh.
class BlastCellsShare {
  public:
    explicit BlastCellsShare(const Game& game);
    // Also keeps the answers of the last share made with the same
    // tiles_version, a number other than 0 that stays the same only while
    // every tile keeps its blast_footing, when the live bombs lie where they lay then
    // and the match is no campaign level (whose bodies move): a blast reads
    // nothing else. From one step to the next few blasts change.
    BlastCellsShare(const Game& game, std::uint64_t tiles_version);
    // Also keeps them when the tiles are numbered anew or the bombs moved:
    // each kept answer is checked, when next asked, against the cells that
    // changed (those `tiles` lists, and where a live bomb came or went) and
    // worked out afresh when one lies within what its arms read.
    BlastCellsShare(const Game& game, const BlastTiles& tiles);
    ~BlastCellsShare();
    BlastCellsShare(const BlastCellsShare&) = delete;
    BlastCellsShare& operator=(const BlastCellsShare&) = delete;
};

// Sizes this thread's share for a match of this size, so that its steps
// keep their answers without the heap.
void size_blast_share(const Game& game);

// Under a living share for this match: the cells a live bomb lies on
// (nonzero, row-major over the tiles); else null.
const std::uint8_t* shared_bomb_cells(const Game& game);

// The reached cells without pierce.
std::vector<GridCell> blast_cells_plain(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range);

// Per live-grid cell, row-major: steps until the earliest counted bomb whose
// blast covers it goes off, chain reactions included.
inline constexpr std::uint16_t kDangerNone = 0xFFFF;
inline constexpr std::uint16_t kDangerRemote = 0xFFFE;  // only remote bombs cover it
using DangerGrid = std::vector<std::uint16_t>;

DangerGrid danger_map(const Game& game);
// The same into a grid the caller keeps, so a per-frame caller reuses it.
void danger_map_into(const Game& game, DangerGrid& out);

}  // namespace kestrova::core

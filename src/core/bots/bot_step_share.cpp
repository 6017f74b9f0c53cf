#include "core/bots/bot_step_share.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

#include "base/check.hpp"
#include "core/bots/bot_campaign.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/campaign_hooks.hpp"

namespace kestrova::core {

namespace {

// A picture made from the footing, kept from step to step: only the rows
// whose tiles changed since it was made, and the cells bombs lay on then
// and lie on now, are written again.
struct KeptPicture {
    std::uint64_t made_at = 0;  // the footing's change count it shows, 0 none
    std::int32_t width = -1;
    std::int32_t height = -1;
    std::size_t cells = 0;
    std::vector<std::uint8_t> picture;
    std::vector<std::uint32_t> bomb_cells;  // grid cells closed for bombs in it
};

struct StepShare {
    int scopes = 0;
    const Game* game = nullptr;
    std::uint64_t id = 0;  // counts the shares made on this thread
    bool passage_read = false;
    bool burning_read = false;
    bool closed_read = false;
    // All only grow, so a step needs no heap once warm.
    std::vector<std::uint8_t> passage;  // the campaign's, with its bodies' cells closed
    const std::uint8_t* passage_at = nullptr;
    KeptPicture closed;  // passage with the live bombs' cells closed
    // Framed whole-grid pictures, [0] bombs closed, [1] bombs open.
    bool framed_read[2] = {false, false};
    KeptPicture framed[2];
    std::vector<std::uint32_t> bomb_cells;  // the live bombs' grid cells this step
    std::vector<BurningCell> burning;  // what `listed` shows when the share lists them itself
    std::span<const BurningCell> listed;
};

StepShare& step_share() {
    thread_local StepShare share;
    return share;
}

// A tile's passage, bodies on it aside.
inline std::uint8_t footing(Tile t) {
    if (t.kind == TileKind::Floor || t.kind == TileKind::Gold) return 1;
    if (t.kind == TileKind::ItemTile) return static_cast<Item>(t.data) == Item::Curse ? 2 : 1;
    return 0;
}

StepShare* share_for(const Game& game) {
    StepShare& share = step_share();
    return share.scopes > 0 && share.game == &game ? &share : nullptr;
}

}  // namespace

BotStepShare::BotStepShare(const Game& game) {
    StepShare& share = step_share();
    if (share.scopes++ > 0) return;
    share.game = &game;
    ++share.id;
    share.passage_read = share.burning_read = share.closed_read = false;
    share.framed_read[0] = share.framed_read[1] = false;
}

BotStepShare::BotStepShare(const Game& game, std::span<const BurningCell> burning) : BotStepShare(game) {
    StepShare& share = step_share();
    if (share.scopes != 1) return;
    share.listed = burning;
    share.burning_read = true;
}

BotStepShare::~BotStepShare() {
    StepShare& share = step_share();
    if (--share.scopes == 0) share.game = nullptr;
}

std::uint64_t shared_step_id(const Game& game) {
    const StepShare* share = share_for(game);
    return share ? share->id : 0;
}

std::uint8_t tile_passage(const Game& game, std::int32_t col, std::int32_t row) {
    const std::uint8_t v = footing(game.tiles[cell_index(game, col, row)]);
    if (v && game.mode == Mode::Campaign && (live_boss_covers(game, col, row) || mimic_asleep_on(game, col, row))) return 0;
    return v;
}

namespace {

// The footing of each tile of the last tiles read, on this thread, kept
// across steps and matches: from one step to the next few tiles change, and
// a row whose tiles are all as they were keeps its footing.
static_assert(sizeof(Tile) == 4, "a tile's bytes are its fields");
struct FootingCache {
    std::int32_t width = -1;
    std::vector<Tile> tiles;
    std::vector<std::uint8_t> footing;
    // Counts the reads that changed some row, and the count at each row's
    // last change (every row's when all were made afresh).
    std::uint64_t changes = 0;
    std::vector<std::uint64_t> row_changed_at;
    // Counts the reads that changed some tile's blast footing (or read the
    // tiles afresh), so that an unchanged count tells the blasts still hold.
    std::uint64_t blast_version = 0;
    // The cells whose blast footing the read that last changed the count
    // found changed, and the count before it; 0 when they were too many
    // to list (or the tiles were read afresh).
    std::vector<std::uint32_t> blast_changed;
    std::uint64_t blast_since = 0;
    // The read a match's written rows count from when `tiles` is that
    // match's tiles as they were then; 0 when it is no match's.
    std::uint64_t reader = 0;
};

// Numbers the reads a match's written rows may count from, never twice in
// the process: a match read on one thread and stepped on another is not
// taken for the one the other thread's copy shows.
std::uint64_t next_reader() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

#ifdef NDEBUG
constexpr bool kCheckRows = false;
#else
// The test builds check that a row left unmarked holds what the copy
// shows: a writer that forgot to mark would leave the bots a stale grid.
constexpr bool kCheckRows = true;
#endif

void check_unwritten_rows(const Game& game, const FootingCache& cache, std::size_t n, std::size_t w) {
    const Tile* tiles = game.tiles.data();
    for (std::size_t at = 0, r = 0; at < n; at += w, ++r) {
        if (row_written(game.written, r)) continue;
        for (std::size_t i = at; i < std::min(at + w, n); ++i)
            KESTROVA_CHECK(tiles[i].kind == cache.tiles[i].kind && tiles[i].data == cache.tiles[i].data,
                           "a tile was written without marking its row");
    }
}

constexpr std::size_t kListedBlastChanges = 512;

FootingCache& footing_cache() {
    thread_local FootingCache cache;
    return cache;
}

void footing_of_row(const Tile* tiles, std::size_t n, std::uint8_t* out) {
    for (std::size_t i = 0; i < n; ++i) out[i] = footing(tiles[i]);
}

// The footing of the tiles of a row whose kind or data changed from `was`,
// and whether any cell's footing changed; `blasts` is set when some tile's
// blast footing changed. A burning crate's count changes its tile every
// step, neither of its footings.
// The cells whose blast footing changed go to `listed` from grid cell
// `first` on, while it has room; `overflow` is set when one did not fit.
struct BlastChanges {
    std::vector<std::uint32_t>& listed;
    bool any = false;
    bool overflow = false;
};

bool footing_of_changed(const Tile* tiles, const Tile* was, std::size_t n, std::size_t first, std::uint8_t* out,
                        BlastChanges& blasts) {
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (tiles[i].kind == was[i].kind && tiles[i].data == was[i].data) continue;
        const std::uint8_t v = footing(tiles[i]);
        changed |= v != out[i];
        out[i] = v;
        if (blast_footing(tiles[i]) == blast_footing(was[i])) continue;
        // The list of the last read that changed some is kept until another does.
        if (!blasts.any) blasts.listed.clear();
        blasts.any = true;
        if (blasts.listed.size() < blasts.listed.capacity()) blasts.listed.push_back(static_cast<std::uint32_t>(first + i));
        else blasts.overflow = true;
    }
    return changed;
}

// The footing of every tile of the match, row-major.
const std::uint8_t* tiles_footing(const Game& game) {
    FootingCache& cache = footing_cache();
    const std::size_t cells = static_cast<std::size_t>(std::max(game.width, 0)) * static_cast<std::size_t>(std::max(game.height, 0));
    const std::size_t n = std::min(cells, game.tiles.size());
    const Tile* tiles = game.tiles.data();
    const auto w = static_cast<std::size_t>(std::max(game.width, 1));
    if (cache.width != game.width || cache.tiles.size() != n) {
        cache.width = game.width;
        cache.tiles.assign(tiles, tiles + n);
        cache.footing.resize(game.tiles.size());
        footing_of_row(tiles, n, cache.footing.data());
        cache.row_changed_at.assign((n + w - 1) / w, ++cache.changes);
        ++cache.blast_version;
        cache.blast_since = 0;
        cache.reader = 0;
        return cache.footing.data();
    }
    if (cache.footing.size() < game.tiles.size()) cache.footing.resize(game.tiles.size());
    bool changed = false;
    BlastChanges blasts{cache.blast_changed};
    bool copied = false;
    const auto read_row = [&](std::size_t r) {
        const std::size_t at = r * w;
        const std::size_t len = std::min(w, n - at);
        // Tile has no padding, so equal bytes are equal tiles.
        if (std::memcmp(tiles + at, cache.tiles.data() + at, len * sizeof(Tile)) == 0) return;
        const bool footing_changed =
            footing_of_changed(tiles + at, cache.tiles.data() + at, len, at, cache.footing.data() + at, blasts);
        std::copy_n(tiles + at, len, cache.tiles.data() + at);
        copied = true;
        if (!footing_changed) return;
        if (!changed) ++cache.changes, changed = true;
        cache.row_changed_at[r] = cache.changes;
    };
    const std::size_t rows = (n + w - 1) / w;
    if (game.written.reader != 0 && game.written.reader == cache.reader) {
        // The copy is this match's tiles when its marks were cleared: only
        // the rows written since can differ.
        if constexpr (kCheckRows) check_unwritten_rows(game, cache, n, w);
        const std::size_t marked = std::min(rows, WrittenRows::kRows);
        for (std::size_t word = 0; word * 64 < marked; ++word) {
            for (std::uint64_t bits = game.written.rows[word]; bits != 0; bits &= bits - 1) {
                const std::size_t r = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                if (r < marked) read_row(r);
            }
        }
        for (std::size_t r = marked; r < rows; ++r) read_row(r);
    } else {
        for (std::size_t r = 0; r < rows; ++r) read_row(r);
    }
    if (copied) cache.reader = 0;
    if (blasts.any) {
        cache.blast_since = blasts.overflow ? 0 : cache.blast_version;
        ++cache.blast_version;
    }
    return cache.footing.data();
}

}  // namespace

const std::uint8_t* shared_passage(const Game& game) {
    StepShare* share = share_for(game);
    if (!share) return nullptr;
    if (!share->passage_read) {
        const std::uint8_t* footing = tiles_footing(game);
        share->passage_read = true;
        if (game.mode != Mode::Campaign) {
            share->passage_at = footing;
            return footing;
        }
        // The campaign's bodies close open cells, checked only where a tile is open.
        share->passage.assign(footing, footing + game.tiles.size());
        for (std::int32_t r = 0; r < game.height; ++r) {
            for (std::int32_t c = 0; c < game.width; ++c) {
                std::uint8_t& v = share->passage[cell_index(game, c, r)];
                if (v && (live_boss_covers(game, c, r) || mimic_asleep_on(game, c, r))) v = 0;
            }
        }
        share->passage_at = share->passage.data();
    }
    return share->passage_at;
}

std::uint64_t shared_tiles_version(const Game& game) {
    if (!shared_passage(game)) return 0;
    return footing_cache().blast_version;
}

BlastTiles shared_blast_tiles(const Game& game) {
    if (!shared_passage(game)) return {};
    const FootingCache& cache = footing_cache();
    return {cache.blast_version, cache.blast_since, cache.blast_changed};
}

void mark_tiles_read(Game& game) {
    const StepShare* share = share_for(game);
    // Read under this share, which only this match's reads update, and the
    // tiles do not change while it lives: the copy is the match's tiles.
    if (!share || !share->passage_read) return;
    FootingCache& cache = footing_cache();
    cache.reader = next_reader();
    game.written.reader = cache.reader;
    game.written.rows = {};
}

namespace {

// The cells the step's live bombs lie on, in the share's list.
std::span<const std::uint32_t> live_bomb_cells(const Game& game, StepShare& share) {
    share.bomb_cells.clear();
    for (const Bomb& b : game.bombs) {
        const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
        if (is_live(b.state) && in_grid(game, c, r))
            share.bomb_cells.push_back(static_cast<std::uint32_t>(cell_index(game, c, r)));
    }
    return share.bomb_cells;
}

// A cell's passage as the framed pictures hold it: a curse cell's 2 as 3.
inline std::uint8_t marked(std::uint8_t v) { return static_cast<std::uint8_t>(v | v >> 1); }

void copy_marked_row(const std::uint8_t* from, std::size_t n, std::uint8_t* to) {
    for (std::size_t i = 0; i < n; ++i) to[i] = marked(from[i]);
}

// Brings `kept` to the picture of `open` (the footing unless `whole`, which
// makes it afresh) with a frame of closed cells round it and each curse
// cell read 3 when `framed`, and the cells in `bombs` closed.
void bring_up_to_date(const Game& game, const std::uint8_t* open, bool whole, bool framed,
                      std::span<const std::uint32_t> bombs, KeptPicture& kept) {
    const FootingCache& footing = footing_cache();
    const std::size_t w = static_cast<std::size_t>(std::max(game.width, 0));
    const std::size_t h = static_cast<std::size_t>(std::max(game.height, 0));
    const std::size_t pw = framed ? w + 2 : w;
    const std::size_t cells = framed ? pw * (h + 2) : game.tiles.size();
    const auto at = [&](std::size_t i) { return framed ? (i / w + 1) * pw + i % w + 1 : i; };
    if (whole || kept.made_at == 0 || kept.width != game.width || kept.height != game.height ||
        kept.cells != cells) {
        if (framed) {
            kept.picture.assign(cells, 0);
            for (std::size_t r = 0; r < h; ++r) copy_marked_row(open + r * w, w, kept.picture.data() + (r + 1) * pw + 1);
        } else {
            kept.picture.assign(open, open + cells);
        }
    } else {
        if (kept.made_at != footing.changes) {
            const std::size_t rows = std::min(h, footing.row_changed_at.size());
            for (std::size_t r = 0; r < rows; ++r) {
                if (footing.row_changed_at[r] <= kept.made_at) continue;
                if (framed) copy_marked_row(open + r * w, w, kept.picture.data() + at(r * w));
                else std::copy_n(open + r * w, w, kept.picture.data() + at(r * w));
            }
        }
        for (const std::uint32_t i : kept.bomb_cells) kept.picture[at(i)] = framed ? marked(open[i]) : open[i];
    }
    for (const std::uint32_t i : bombs) kept.picture[at(i)] = 0;
    kept.bomb_cells.assign(bombs.begin(), bombs.end());
    // A picture of the campaign's passage is not the footing's: the next is made afresh.
    kept.made_at = whole ? 0 : footing.changes;
    kept.width = game.width;
    kept.height = game.height;
    kept.cells = cells;
}

}  // namespace

const std::uint8_t* shared_passage_without_bombs(const Game& game) {
    const std::uint8_t* open = shared_passage(game);
    if (!open) return nullptr;
    StepShare& share = step_share();
    if (!share.closed_read) {
        bring_up_to_date(game, open, game.mode == Mode::Campaign, false, live_bomb_cells(game, share), share.closed);
        share.closed_read = true;
    }
    return share.closed.picture.data();
}

const std::uint8_t* shared_framed_passage(const Game& game, bool over_bombs) {
    const std::uint8_t* open = shared_passage(game);
    if (!open) return nullptr;
    StepShare& share = step_share();
    KeptPicture& framed = share.framed[over_bombs ? 1 : 0];
    if (!share.framed_read[over_bombs ? 1 : 0]) {
        const std::span<const std::uint32_t> bombs =
            over_bombs ? std::span<const std::uint32_t>() : live_bomb_cells(game, share);
        bring_up_to_date(game, open, game.mode == Mode::Campaign, true, bombs, framed);
        share.framed_read[over_bombs ? 1 : 0] = true;
    }
    return framed.picture.data();
}

bool shared_burning(const Game& game, std::span<const BurningCell>& out) {
    StepShare* share = share_for(game);
    if (!share) return false;
    if (!share->burning_read) {
        const std::size_t cells = static_cast<std::size_t>(std::max(game.width, 0)) * static_cast<std::size_t>(std::max(game.height, 0));
        const std::size_t n = std::min(cells, game.flames.size());
        if (share->burning.size() < n + 1) share->burning.resize(n + 1);
        BurningCell* list = share->burning.data();
        std::size_t count = 0;
        const Flame* flames = game.flames.data();
        const auto w = static_cast<std::size_t>(std::max(game.width, 1));
        for (std::size_t at = 0, r = 0; at < n; at += w, ++r) {
            const std::size_t len = std::min(w, n - at);
            const Flame* f = flames + at;
            std::size_t c = 0;
            // Most cells hold no fire: four at a time are passed over with one test.
            for (; c + 4 <= len; c += 4) {
                if ((f[c].timer | f[c + 1].timer | f[c + 2].timer | f[c + 3].timer) == 0) continue;
                for (std::size_t k = c; k < c + 4; ++k) {
                    if (f[k].timer != 0) list[count++] = {static_cast<std::int32_t>(k), static_cast<std::int32_t>(r), f[k].timer};
                }
            }
            for (; c < len; ++c) {
                if (f[c].timer != 0) list[count++] = {static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), f[c].timer};
            }
        }
        share->listed = std::span<const BurningCell>(share->burning.data(), count);
        share->burning_read = true;
    }
    out = share->listed;
    return true;
}

void size_step_share(const Game& game) {
    const std::size_t cells = game.tiles.size();
    const std::size_t framed = static_cast<std::size_t>(std::max(game.width, 0) + 2) *
                               static_cast<std::size_t>(std::max(game.height, 0) + 2);
    const std::size_t bombs = live_bomb_bound(game);
    StepShare& share = step_share();
    share.passage.reserve(cells);
    share.closed.picture.reserve(cells);
    share.closed.bomb_cells.reserve(bombs);
    for (KeptPicture& kept : share.framed) {
        kept.picture.reserve(framed);
        kept.bomb_cells.reserve(bombs);
    }
    share.bomb_cells.reserve(bombs);
    share.burning.reserve(cells + 1);
    FootingCache& cache = footing_cache();
    cache.tiles.reserve(cells);
    cache.footing.reserve(cells);
    cache.row_changed_at.reserve(static_cast<std::size_t>(std::max(game.height, 0)));
    // More cells than a busy step changes; a read that changes more tells
    // the blasts to start afresh.
    cache.blast_changed.reserve(kListedBlastChanges);
}

}  // namespace kestrova::core

#include "core/bots/bomb_score.hpp"

#include <algorithm>
#include <array>

#include <emmintrin.h>

#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_escape.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/bots/bot_tricks.hpp"
#include "core/game/blast_cells.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

constexpr std::array<std::uint8_t, kModeCount> kModeBar{35, 25, 25, 25, 35, 25};

BlastCells& score_blast() {
    thread_local BlastCells blast;
    return blast;
}

bool prop_collapsing(const Game& game, GridCell c) {
    for (const TrickState* ts : {&game.trick_state, &game.second_trick_state}) {
        if (const auto* e = std::get_if<trick_state::Escorada>(ts)) {
            for (const CrackedProp& p : e->props_hit) {
                if (p.column == c.col && p.row == c.row) return true;
            }
        }
    }
    return false;
}

// The smallest rectangle holding a blast's cells.
struct CellBox {
    std::int32_t col0 = 0, row0 = 0, col1 = -1, row1 = -1;
    bool holds(GridCell c) const { return c.col >= col0 && c.col <= col1 && c.row >= row0 && c.row <= row1; }
};

CellBox box_of(const BlastView& blast) {
    CellBox box;
    if (blast.size() == 0) return box;
    box = {blast.begin()->col, blast.begin()->row, blast.begin()->col, blast.begin()->row};
    for (const GridCell& c : blast) {
        box.col0 = std::min(box.col0, c.col), box.col1 = std::max(box.col1, c.col);
        box.row0 = std::min(box.row0, c.row), box.row1 = std::max(box.row1, c.row);
    }
    return box;
}

// A target inside the 3 x 3 block that a chained prop would bring down.
bool in_collapse(const Game& game, const BlastView& blast, GridCell target) {
    if (!has_trick(game, Trick::Escorada)) return false;
    const MapLayout& layout = trick_grid(game);
    for (const GridCell* c = blast.chain_begin(); c != blast.chain_end(); ++c) {
        if (tile_at(game, c->col, c->row).kind != TileKind::Prop || prop_collapsing(game, *c)) continue;
        if (std::abs(target.col - c->col) > 1 || std::abs(target.row - c->row) > 1) continue;
        const auto cell = layout_cell(layout, target.col, target.row);
        if (cell && cell->kind != CellKind::Wall) return true;
    }
    return false;
}

std::int32_t campaign_terms(const Game& game, const LevelState& level, const BlastView& blast) {
    std::int32_t value = 0;
    if (level.targets > 0) {
        const MapLayout& layout = trick_grid(game);
        for (const GridCell& c : blast) {
            const auto cell = layout_cell(layout, c.col, c.row);
            if (cell && cell->kind == CellKind::Target && tile_at(game, c.col, c.row).kind == TileKind::Crate) value += 50;
        }
    }
    for (const StrandedMiner& m : level.miners) {
        if (m.state != 0) continue;
        const std::int32_t mc = cell_of(m.x), mr = cell_of(m.y);
        for (const GridCell& c : blast) {
            if (manhattan(c.col, c.row, mc, mr) == 1 && tile_at(game, c.col, c.row).kind == TileKind::Crate) {
                value += 25;
                break;
            }
        }
    }
    for (const LevelSwitch& s : level.switches) {
        const Tile t = tile_at(game, s.column, s.row);
        if (t.kind == TileKind::Switch && t.data == 0 && blast.contains(s.column, s.row)) value += 45;
    }
    if (live_boss(game)) value += boss_bomb_score_bonus(game, blast);
    return value;
}

}  // namespace

std::uint32_t seconds_left(const Game& game) {
    const std::uint32_t limit = std::uint32_t{game.rules.time_secs} * 60;
    const std::uint32_t left = limit > game.round_steps ? limit - game.round_steps : 0;
    return (left + 59) / 60;
}

std::uint32_t bot_bomb_threshold(const Game& game) {
    if (game.mode == Mode::Paint) return seconds_left(game) < 16 ? 12 : 20;
    return kModeBar[std::min<std::size_t>(static_cast<std::size_t>(game.mode), kModeBar.size() - 1)];
}

namespace {

// What a cell does to an arm that reaches it, by its kind's byte: most cells
// an arm crosses are floor, which one test passes.
enum ArmCell : std::uint8_t { kArmGoesOn, kArmStops, kArmTurns, kArmHitsIt, kArmPiercesIt, kArmPiercesCrate };
constexpr std::array<std::uint8_t, 256> kArmCells = [] {
    std::array<std::uint8_t, 256> a{};
    a.fill(kArmStops);
    const auto set = [&](TileKind k, ArmCell c) { a[static_cast<std::uint8_t>(k)] = c; };
    for (TileKind k : {TileKind::Floor, TileKind::ItemTile, TileKind::Gold}) set(k, kArmGoesOn);
    for (TileKind k : {TileKind::Lever, TileKind::Switch}) set(k, kArmHitsIt);
    for (TileKind k : {TileKind::Barrel, TileKind::Prop}) set(k, kArmPiercesIt);
    set(TileKind::Crate, kArmPiercesCrate);
    set(TileKind::Crystal, kArmTurns);
    return a;
}();

// The cross's arms from (col, row): their lengths (Up, Down, Left, Right) and
// the crates they end on or pierce; false where a crystal may turn one.
bool walk_arms(const Tile* tiles, std::int32_t width, std::int32_t height, std::int32_t col, std::int32_t row,
               std::uint8_t range, bool pierce, std::array<std::int32_t, kDirCount>& length, std::int32_t& crates) {
    const Tile* const centre = tiles + static_cast<std::ptrdiff_t>(row) * width + col;
    crates = centre->kind == TileKind::Crate ? 1 : 0;
    // Within range up to the grid's edge (past it lie walls); -1 where a
    // crystal lies on the way.
    const auto arm = [&](std::ptrdiff_t step, std::int32_t room) -> std::int32_t {
        const std::int32_t most = std::min<std::int32_t>(range, room);
        const Tile* t = centre;
        for (std::int32_t n = 0; n < most; ++n) {
            t += step;
            const std::uint8_t cell = kArmCells[static_cast<std::uint8_t>(t->kind)];
            if (cell == kArmGoesOn) continue;
            if (cell == kArmStops) return n;
            if (cell == kArmTurns) return -1;
            crates += cell == kArmPiercesCrate;
            if (!pierce || cell == kArmHitsIt) return n + 1;
        }
        return most;
    };
    length[0] = arm(-static_cast<std::ptrdiff_t>(width), row);
    length[1] = arm(width, height - 1 - row);
    length[2] = arm(-1, col);
    length[3] = arm(1, width - 1 - col);
    return (length[0] | length[1] | length[2] | length[3]) >= 0;
}

// Every target on the cross counts, one listed twice twice: on the cross's
// column within its arms up and down, or on its row within those left and
// right (the centre on both).
std::int32_t hits_on_cross(std::span<const GridCell> targets, std::int32_t col, std::int32_t row,
                           const std::array<std::int32_t, kDirCount>& length) {
    std::int32_t hits = 0;
    for (const GridCell& t : targets) {
        const std::int32_t dc = t.col - col, dr = t.row - row;
        const int on_column =
            static_cast<int>(dc == 0) & static_cast<int>(dr >= -length[0]) & static_cast<int>(dr <= length[1]);
        const int on_row = static_cast<int>(dr == 0) & static_cast<int>(dc >= -length[2]) & static_cast<int>(dc <= length[3]);
        hits += on_column | on_row;
    }
    return hits;
}

// As hits_on_cross, four targets a block: each one's column and row as
// 16-bit lanes, its offsets from the centre tested against the arms at once.
// A lane pair past the list lies far off every cross.
std::int32_t hits_on_cross(const BombBounds& b, std::int32_t col, std::int32_t row,
                           const std::array<std::int32_t, kDirCount>& length) {
    const __m128i centre = _mm_set1_epi32(static_cast<std::int32_t>((static_cast<std::uint32_t>(row) << 16) |
                                                                    (static_cast<std::uint32_t>(col) & 0xFFFFu)));
    // Lanes (column offset, row offset): above lo and below hi inside the arms.
    const auto pair = [](std::int32_t c, std::int32_t r) {
        return _mm_set1_epi32(static_cast<std::int32_t>((static_cast<std::uint32_t>(r) << 16) |
                                                        (static_cast<std::uint32_t>(c) & 0xFFFFu)));
    };
    const __m128i lo = pair(-length[2] - 1, -length[0] - 1);
    const __m128i hi = pair(length[3] + 1, length[1] + 1);
    const __m128i zero = _mm_setzero_si128();
    __m128i missed = zero;
    for (std::size_t k = 0; k < b.blocks; ++k) {
        const __m128i at = _mm_load_si128(reinterpret_cast<const __m128i*>(b.lanes.data()) + k);
        const __m128i d = _mm_sub_epi16(at, centre);
        const __m128i level = _mm_cmpeq_epi16(d, zero);
        // A column offset of 0 beside the row offset's lane, and the other way.
        const __m128i crossed = _mm_or_si128(_mm_slli_epi32(level, 16), _mm_srli_epi32(level, 16));
        const __m128i inside = _mm_and_si128(_mm_cmpgt_epi16(d, lo), _mm_cmpgt_epi16(hi, d));
        missed = _mm_sub_epi32(missed, _mm_cmpeq_epi32(_mm_and_si128(crossed, inside), zero));
    }
    missed = _mm_add_epi32(missed, _mm_shuffle_epi32(missed, _MM_SHUFFLE(1, 0, 3, 2)));
    missed = _mm_add_epi32(missed, _mm_shuffle_epi32(missed, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::int32_t>(4 * b.blocks) - _mm_cvtsi128_si32(missed);
}

// Far off every cross in the grid's ±8192 cells, and no difference of two
// such lanes overflows.
constexpr std::int16_t kOffCross = -16000;
constexpr std::int32_t kLaneLimit = 8192;

bool bound_known(const Game& game) {
    if (game.mode != Mode::Classic && game.mode != Mode::Deathmatch && game.mode != Mode::BattleRoyale) return false;
    return !has_trick(game, Trick::Escorada) && game.tiles.size() >= cell_index(game, 0, game.height);
}

}  // namespace

std::int32_t bomb_value_bound(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                              std::span<const GridCell> targets) {
    // The blast holds its centre and the cells its arms cross in straight
    // lines: an arm ends within range at the first wall, or at the first
    // crate, barrel, prop, lever or switch unless it pierces. A bomb lying
    // on an arm ends it sooner, which only lowers the value.
    if (!bound_known(game) || !in_grid(game, col, row)) return kNoBombBound;
    std::array<std::int32_t, kDirCount> length{};
    std::int32_t crates = 0;
    if (!walk_arms(game.tiles.data(), game.width, game.height, col, row, range, pierce, length, crates))
        return kNoBombBound;
    return 35 * hits_on_cross(targets, col, row, length) + 10 * crates;
}

void prepare_bomb_bounds(const Game& game, std::uint8_t range, bool pierce, std::span<const GridCell> targets,
                         BombBounds& out) {
    out.known = bound_known(game);
    out.tiles = game.tiles.data();
    out.width = game.width;
    out.height = game.height;
    out.range = range;
    out.pierce = pierce;
    out.targets = targets;
    const auto fits = [](std::int32_t v) { return v > -kLaneLimit && v < kLaneLimit; };
    out.blocks = 0;
    out.packed = targets.size() <= BombBounds::kPacked && fits(game.width) && fits(game.height) &&
                 std::all_of(targets.begin(), targets.end(), [&](GridCell t) { return fits(t.col) && fits(t.row); });
    if (!out.packed) return;
    out.blocks = static_cast<std::uint8_t>((targets.size() + 3) / 4);
    std::fill(out.lanes.begin(), out.lanes.begin() + 8 * out.blocks, kOffCross);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        out.lanes[2 * i] = static_cast<std::int16_t>(targets[i].col);
        out.lanes[2 * i + 1] = static_cast<std::int16_t>(targets[i].row);
    }
}

std::int32_t bomb_value_bound(const BombBounds& b, std::int32_t col, std::int32_t row) {
    if (!b.known || col < 0 || row < 0 || col >= b.width || row >= b.height) return kNoBombBound;
    std::array<std::int32_t, kDirCount> length{};
    std::int32_t crates = 0;
    if (!walk_arms(b.tiles, b.width, b.height, col, row, b.range, b.pierce, length, crates)) return kNoBombBound;
    const std::int32_t hits = b.packed ? hits_on_cross(b, col, row, length) : hits_on_cross(b.targets, col, row, length);
    return 35 * hits + 10 * crates;
}

BombValue bomb_score(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row, std::uint8_t range,
                     bool pierce, std::span<const GridCell> targets, std::uint32_t arrival) {
    const bool campaign = game.mode == Mode::Campaign;
    const std::uint8_t r = planned_range(game, col, row, range);
    if (trick_cell_code(game, col, row, belts_reversed(game)) != 255) {
        if (campaign && live_boss(game) && boss_values_bombs(game)) return {boss_bomb_score_extra(game, col, row), 0};
        return {};
    }
    if (campaign && live_boss(game) && trick_cell(game, col, row).tag == TrickTag::Rail)
        return {boss_values_bombs(game) ? boss_hazard_value(game, col, row, arrival) : 0, 0};

    const BlastView blast = blast_cells_view(game, col, row, r, pierce, score_blast());
    std::int32_t crates = 0;
    for (const GridCell& c : blast) crates += tile_at(game, c.col, c.row).kind == TileKind::Crate;
    const auto* level = mode_as<LevelState>(game);
    if (level && !level->boss) {
        for (const GridCell* c = blast.chain_begin(); c != blast.chain_end(); ++c) {
            const TileKind k = tile_at(game, c->col, c->row).kind;
            crates += k == TileKind::Barrel || k == TileKind::Prop;
        }
    }
    // Most targets lie off the blast's bounding box, so most are turned
    // away without a walk over its cells; a target listed twice counts once,
    // looked for only among those hit.
    std::int32_t hits = 0;
    if (!targets.empty()) {
        const CellBox box = box_of(blast);
        const bool props = has_trick(game, Trick::Escorada);  // else no prop collapses on a target
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const GridCell t = targets[i];
            const bool in_blast = box.holds(t) && blast.contains(t.col, t.row);
            if (!in_blast && !(props && in_collapse(game, blast, t))) continue;
            if (std::find(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(i), t) !=
                targets.begin() + static_cast<std::ptrdiff_t>(i))
                continue;
            ++hits;
        }
    }
    std::int32_t value = 35 * hits + 10 * crates;

    if (const auto* gold = mode_as<GoldRushState>(game)) {
        for (const GridCell& c : blast) {
            const Tile t = tile_at(game, c.col, c.row);
            if (t.kind == TileKind::Crate && (t.data == kCrateGold || t.data == kCrateGold2)) value += 30;
        }
        for (std::size_t s = 0; s < game.players.size() && s < 4; ++s) {
            const Player& p = game.players[s];
            if (s == slot || !p.alive || p.protect_timer != 0 || !present(p)) continue;
            if (blast.contains(cell_of(p.x), cell_of(p.y))) value += 8 * gold->bag[s];
        }
    } else if (const auto* paint = mode_as<PaintState>(game)) {
        value = 25 * hits;
        for (const GridCell& c : blast) {
            const Tile t = tile_at(game, c.col, c.row);
            if (t.kind == TileKind::Crate) {
                value += 8;
            } else if (t.kind == TileKind::Floor || t.kind == TileKind::ItemTile) {
                const bool in_paint = c.col >= 0 && c.row >= 0 && c.col < 15 && c.row < 13;
                const PaintCell* pc = in_paint ? &paint->cells[static_cast<std::size_t>(c.col + 15 * c.row)] : nullptr;
                if (!pc || !pc->painted) value += 6;
                else if (pc->colour != slot) value += 9;
            }
        }
    } else if (level) {
        value += campaign_terms(game, *level, blast);
    }
    return {value, crates};
}

}  // namespace kestrova::core

#include "core/bots/bomb_score.hpp"

#include <algorithm>
#include <array>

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

// The tile kinds (from -1) as bits, for the bound's walk over an arm.
constexpr std::uint32_t kind_bit(TileKind k) {
    return std::uint32_t{1} << ((static_cast<std::int32_t>(k) + 1) & 31);
}
// Crossed and gone on from; hit, the arm ending there; of those, gone on
// from by a piercing blast.
constexpr std::uint32_t kArmPasses = kind_bit(TileKind::Floor) | kind_bit(TileKind::ItemTile) | kind_bit(TileKind::Gold);
constexpr std::uint32_t kArmPierced = kind_bit(TileKind::Crate) | kind_bit(TileKind::Barrel) | kind_bit(TileKind::Prop);
constexpr std::uint32_t kArmHits = kArmPierced | kind_bit(TileKind::Lever) | kind_bit(TileKind::Switch);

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

std::int32_t bomb_value_bound(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                              std::span<const GridCell> targets) {
    if (game.mode != Mode::Classic && game.mode != Mode::Deathmatch && game.mode != Mode::BattleRoyale)
        return kNoBombBound;
    if (has_trick(game, Trick::Escorada)) return kNoBombBound;
    // The blast holds its centre and the cells its arms cross in straight
    // lines: an arm ends within range at the first wall, or at the first
    // crate, barrel, prop, lever or switch unless it pierces. A bomb lying
    // on an arm ends it sooner, which only lowers the value.
    if (!in_grid(game, col, row) || game.tiles.size() < cell_index(game, 0, game.height)) return kNoBombBound;
    const Tile* const centre = game.tiles.data() + cell_index(game, col, row);
    std::int32_t crates = centre->kind == TileKind::Crate ? 1 : 0;
    // Up, Down, Left, Right: the cells to the grid's edge (past it lie
    // walls) and the step between tiles.
    const std::array<std::int32_t, kDirCount> room{row, game.height - 1 - row, col, game.width - 1 - col};
    const std::array<std::ptrdiff_t, kDirCount> step{-game.width, game.width, -1, 1};
    std::array<std::int32_t, kDirCount> length{};
    for (std::size_t k = 0; k < length.size(); ++k) {
        const std::int32_t most = std::min<std::int32_t>(range, room[k]);
        const Tile* t = centre;
        std::int32_t n = 0;
        // A bit a kind, tested on the way: most cells an arm crosses are
        // floor, which one test passes.
        for (; n < most; ++n) {
            t += step[k];
            const std::uint32_t kind = kind_bit(t->kind);
            if (kind & kArmPasses) continue;
            if (kind & kArmHits) {
                crates += (kind & kind_bit(TileKind::Crate)) != 0;
                if (pierce && (kind & kArmPierced)) continue;
                ++n;
                break;
            }
            if (kind & kind_bit(TileKind::Crystal)) return kNoBombBound;
            break;
        }
        length[k] = n;
    }
    // Every target on the cross counts, one listed twice twice: on the
    // cross's column within its arms up and down, or on its row within
    // those left and right (the centre on both).
    std::int32_t hits = 0;
    for (const GridCell& t : targets) {
        const std::int32_t dc = t.col - col, dr = t.row - row;
        const int on_column =
            static_cast<int>(dc == 0) & static_cast<int>(dr >= -length[0]) & static_cast<int>(dr <= length[1]);
        const int on_row =
            static_cast<int>(dr == 0) & static_cast<int>(dc >= -length[2]) & static_cast<int>(dc <= length[3]);
        hits += on_column | on_row;
    }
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

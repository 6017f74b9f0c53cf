/*
 * Judges a planned attack by gathering findings, so an empty list means that neither check
 * objected. Both audit_attack overloads hand audit_with their own test of which cells a miner may
 * cross. It first compares the attack with burning dynamite, then searches from each attacked open
 * cell for the cheapest way to an unattacked one and holds that cost against the warning. Step
 * costs depend on water and, when the belt trick is on, on cell_transit_steps. The game is only
 * read, and nothing is kept between calls.
 */
#include "core/campaign/bosses/boss_audit.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <queue>
#include <tuple>

#include "core/campaign/bosses/brain.hpp"
#include "core/game/blast_cells.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/britagem.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint32_t kWalkSteps = 24;
constexpr std::uint32_t kWadeSteps = 37;
constexpr std::uint16_t kDynamiteWindow = 89;

std::uint8_t belt_under(const Game& game, std::int32_t col, std::int32_t row) {
    return trick_cell_code(game, col, row, belts_reversed(game));
}

// Half a cell at speed v on a belt carrying toward `belt` (255 none).
std::uint32_t half_cell(std::uint32_t v, std::uint8_t belt, Dir dir) {
    // Signed, because a belt running against the walker can take u below zero. At v = 11 a half
    // cell costs 12 steps on plain ground, 7 with the belt (u = 19) and 43 against it (u = 3).
    std::int64_t u = v;
    if (belt == static_cast<std::uint8_t>(dir)) u += 8;
    if (belt == static_cast<std::uint8_t>(dir_reverse(dir))) u -= 8;
    // A belt as fast as the walker would divide by zero or give a negative time; 120 steps keeps
    // the way possible but dear.
    if (u <= 0) return 120;
    return static_cast<std::uint32_t>((128 + u - 1) / u);
}

bool walkable(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) && passable_for_miner(game.tiles[cell_index(game, col, row)].kind);
}

}  // namespace

std::uint32_t cell_transit_steps(const Game& game, std::int32_t col, std::int32_t row, Dir dir, std::uint32_t base) {
    const std::uint8_t b0 = belt_under(game, col, row);
    const std::uint8_t b1 = belt_under(game, col + dir_dx(dir), row + dir_dy(dir));
    // Codes 0 to 3 are belt directions. With no belt under either half the base is returned
    // untouched, since the rounding below would turn 37 into 38.
    if (b0 > 3 && b1 > 3) return base;
    const std::uint32_t m = std::max<std::uint32_t>(base, 1);
    // Speed in 1/256 cell a step, rounded to nearest: the OR adds half of m as long as m is below
    // 512. For m = 24 that is 268 / 24 = 11.
    const std::uint32_t v = static_cast<std::uint16_t>((m >> 1) | 256) / m;
    return half_cell(v, b0, dir) + half_cell(v, b1, dir);
}

void check_attack_vs_dynamite(const Game& game, std::span<const GridCell> cells, std::uint16_t landing,
                              std::vector<AuditFinding>& findings) {
    for (const Bomb& b : game.bombs) {
        if (b.owner != kEnemySlot || b.barrel || !is_live(b.state)) continue;
        // Both ends count: with a landing at 100, a fuse of 189 is still compared and one of 190
        // is not.
        if (std::abs(std::int32_t{b.fuse} - std::int32_t{landing}) > kDynamiteWindow) continue;
        const std::int32_t col = cell_of(b.x), row = cell_of(b.y);
        const BlastCells blast = blast_cells(game, col, row, b.range, b.pierce);
        for (const GridCell c : cells) {
            if (!blast.contains(c.col, c.row)) continue;
            findings.push_back(
                {fmt::format("\tcélula ({}, {}): o golpe novo cai junto com a dinamite de ({}, {})", c.col, c.row, col, row),
                 kRuleDynamite});
            // One finding a bomb is enough, so the text names the first cell in the order given
            // that the blast reaches.
            break;
        }
    }
}

namespace {

// `passable` answers for cells inside the grid only.
template <typename Passable>
std::vector<AuditFinding> audit_with(const Game& game, std::span<const GridCell> cells, std::uint16_t warning,
                                     const Passable& passable) {
    const auto open = [&](std::int32_t c, std::int32_t r) { return in_grid(game, c, r) && passable(c, r); };
    std::vector<AuditFinding> findings;
    check_attack_vs_dynamite(game, cells, warning, findings);
    // The guard keeps the subtraction from wrapping. A warning of 78 leaves 48 steps, just two
    // plain cells; one of 30 or less leaves none, and every open attacked cell then gets a
    // finding.
    const std::uint32_t budget = warning > kReactionSteps ? warning - kReactionSteps : 0;
    std::vector<std::uint8_t> attacked(game.tiles.size(), 0);
    for (const GridCell c : cells)
        if (in_grid(game, c.col, c.row)) attacked[cell_index(game, c.col, c.row)] = 1;
    const bool belts = has_trick(game, Trick::Britagem);

    using Entry = std::tuple<std::uint32_t, std::int32_t, std::int32_t>;  // time, column, row
    std::vector<std::uint32_t> best(game.tiles.size());
    std::vector<Entry> heap;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            // Nobody can stand on a closed cell, so it needs no way out.
            if (!attacked[cell_index(game, c, r)] || !open(c, r)) continue;
            // Costs belong to one starting cell; left over from the last start, they would block
            // pushes here.
            std::fill(best.begin(), best.end(), UINT32_MAX);
            heap.clear();
            const auto push = [&](std::uint32_t t, std::int32_t col, std::int32_t row) {
                std::uint32_t& b = best[cell_index(game, col, row)];
                if (t >= b) return;
                b = t;
                heap.emplace_back(t, col, row);
                std::push_heap(heap.begin(), heap.end(), std::greater<>{});
            };
            push(0, c, r);
            std::optional<std::uint32_t> out;
            while (!heap.empty()) {
                std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
                const auto [t, col, row] = heap.back();
                heap.pop_back();
                // A cheaper way found later leaves the older entry in the heap, and this drops it.
                if (t != best[cell_index(game, col, row)]) continue;
                // The heap yields the lowest time first, so the first unattacked cell popped is
                // the cheapest escape.
                if (!attacked[cell_index(game, col, row)]) {
                    out = t;
                    break;
                }
                for (const Dir d : kAllDirs) {
                    const std::int32_t nc = col + dir_dx(d), nr = row + dir_dy(d);
                    if (!open(nc, nr)) continue;
                    // The cell being entered sets the cost, so stepping out of water onto land
                    // costs a plain walk.
                    std::uint32_t cost = trick_cell(game, nc, nr).tag == TrickTag::Water ? kWadeSteps : kWalkSteps;
                    if (belts) cost = cell_transit_steps(game, col, row, d, cost);
                    push(t + cost, nc, nr);
                }
            }
            if (!out)
                findings.push_back({fmt::format("célula ({}, {}): sem saída", c, r), kRuleNoWayOut});
            else if (*out > budget)
                findings.push_back({fmt::format("célula ({}, {}): fuga em {} passos, aviso permite {} (aviso {} − folga {})",
                                                c, r, *out, budget, warning, kReactionSteps),
                                    kRuleNoWayOut});
        }
    return findings;
}

}  // namespace

std::vector<AuditFinding> audit_attack(const Game& game, const BossState& boss, std::span<const GridCell> cells,
                                       std::uint16_t warning) {
    const Brain& brain = brain_of(boss.kind);
    return audit_with(game, cells, warning, [&](std::int32_t c, std::int32_t r) {
        return walkable(game, c, r) && !brain.covers(boss, c, r);
    });
}

std::vector<AuditFinding> audit_attack(const Game& game, const BossState& boss, std::span<const GridCell> cells,
                                       std::uint16_t warning, EscapeCellTest open) {
    // This test replaces both the tile check and the body check of the other overload, so it must
    // itself refuse walls. It is asked only about cells inside the grid.
    return audit_with(game, cells, warning, [&](std::int32_t c, std::int32_t r) { return open(game, boss, c, r); });
}

}  // namespace kestrova::core

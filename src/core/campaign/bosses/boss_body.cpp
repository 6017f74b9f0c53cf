#include "core/campaign/bosses/boss_body.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrova::core {

bool boss_covers_cell(const BossState& boss, std::int32_t column, std::int32_t row) {
    const std::int64_t half_w = std::int64_t{boss.w} * 128, half_h = std::int64_t{boss.h} * 128;
    const std::int64_t c0 = (boss.x - half_w) >> 8, c1 = (boss.x + half_w - 1) >> 8;
    const std::int64_t r0 = (boss.y - half_h) >> 8, r1 = (boss.y + half_h - 1) >> 8;
    return column >= c0 && column <= c1 && row >= r0 && row <= r1;
}

bool hand_covers_cell(std::span<const BossHand> hands, std::int32_t column, std::int32_t row) {
    for (std::size_t i = 0; i < hands.size() && i < 2; ++i) {
        const BossHand& h = hands[i];
        if (h.state != kHandLowered) continue;
        const std::int32_t c = (h.x - 256) >> 8, r = (h.y - 256) >> 8;
        if (column >= c && column <= c + 1 && row >= r && row <= r + 1) return true;
    }
    return false;
}

std::optional<PointCandidate> nearest_free_point(std::span<const PointCandidate> candidates,
                                                 std::span<const GridCell> taken,
                                                 std::span<const BossHand> hands, std::int32_t a,
                                                 std::int32_t b) {
    const auto free = [&](GridCell c) {
        return !hand_covers_cell(hands, c.col, c.row) &&
               std::find(taken.begin(), taken.end(), c) == taken.end();
    };
    std::optional<PointCandidate> best;
    std::int64_t best_d = 0;
    for (const PointCandidate& p : candidates) {
        if (!free(p.cell) || !free(p.stand)) continue;
        const std::int64_t d =
            std::abs(std::int64_t{p.cell.col} - a) + std::abs(std::int64_t{p.cell.row} - b);
        if (!best || d < best_d) {
            best = p;
            best_d = d;
        }
    }
    return best;
}

}  // namespace kestrova::core

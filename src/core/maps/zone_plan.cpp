/*
 * Builds the two halves of a battle-royale zone plan: nested rectangles and timed stages.
 * registered_map_zones takes its square sizes from zone_sizes and places each square around the
 * one inside it with enclosing_start. The halves must agree in length, as each move leads from one
 * rectangle to the next.
 */
#include "core/maps/zone_plan.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/game/rng.hpp"

namespace kestrova::core {

namespace {

// x in [lo, hi] with lo = max(inner_end - s, 0), hi = max(lo, min(inner_start, limit - s)).
std::int32_t enclosing_start(std::uint64_t& rng, std::int32_t inner_start, std::int32_t inner_len, std::int32_t s,
                             std::int32_t limit) {
    // The range keeps the inner span covered and, where it fits, the outer one on the map. An
    // inner span of 15 at 10, with s = 21 and limit 31, gives lo = 4 and hi = 10. If s exceeds the
    // limit, both collapse to lo.
    const std::int32_t lo = std::max(inner_start + inner_len - s, 0);
    const std::int32_t hi = std::max(lo, std::min(inner_start, limit - s));
    return lo + static_cast<std::int32_t>(draw_below(rng, static_cast<std::uint64_t>(hi - lo) + 1));
}

}  // namespace

// A side of 41 gives 41, 29, 21. Sides of 21 or less stay alone, and a shrunk size is never below
// 15, so it can hold the final window.
std::vector<std::int32_t> zone_sizes(std::int32_t side) {
    std::vector<std::int32_t> sizes{side};
    while (sizes.back() > 21) {
        // The odd number nearest to 7a/10, the lower one on a tie.
        const std::int64_t seven_a = 7 * std::int64_t{sizes.back()};
        const std::int64_t c = seven_a / 10;
        const std::int64_t lower = c % 2 != 0 ? c : c - 1;
        const std::int64_t upper = c % 2 != 0 ? c + 2 : c + 1;
        const bool up = std::abs(10 * upper - seven_a) < std::abs(seven_a - 10 * lower);
        sizes.push_back(static_cast<std::int32_t>(up ? upper : lower));
    }
    return sizes;
}

std::vector<ZoneStage> zone_schedule(std::size_t moves) {
    std::vector<ZoneStage> stages;
    if (moves == 0) return stages;
    stages.push_back({0, 3600, 7200, 8400, 2400, 15});
    if (moves == 1) return stages;
    if (moves == 2) {
        stages.push_back({8400, 8400, 10800, 12000, 600, 30});
        return stages;
    }
    stages.push_back({8400, 8400, 12000, 13200, 1800, 20});
    for (std::size_t k = 2; k < moves; ++k) {
        // Stages join without a gap, each starting where the previous shrink ends. The last one
        // has the shortest period and the strongest gas.
        const std::uint32_t start = stages.back().shrink_end;
        const bool last = k + 1 == moves;
        stages.push_back({start, start, start + 2400, start + 3600, last ? 600u : 1200u,
                          static_cast<std::uint16_t>(last ? 30 : 24)});
    }
    return stages;
}

std::vector<CellRect> registered_map_zones(std::uint64_t& rng, std::int32_t w, std::int32_t h,
                                           std::span<const CellRect> windows) {
    std::vector<CellRect> zones;
    if (!windows.empty()) {
        zones.push_back(windows[static_cast<std::size_t>(draw_below(rng, windows.size()))]);
    } else {
        // A 15-wide window has w - 14 possible columns; narrower maps leave only column 0.
        const auto x = static_cast<std::int32_t>(draw_below(rng, w >= 16 ? static_cast<std::uint64_t>(w - 14) : 1));
        const auto y = static_cast<std::int32_t>(draw_below(rng, h >= 14 ? static_cast<std::uint64_t>(h - 12) : 1));
        zones.push_back({x, y, 15, 13});
    }
    const std::vector<std::int32_t> sizes = zone_sizes(w);
    // Runs from the smallest square outwards and stops before index 0, whose place the full w x h
    // map takes. A 41 x 41 map thus gets four rectangles, which is three moves.
    for (std::size_t k = sizes.size(); k-- > 1;) {
        const std::int32_t s = sizes[k];
        const CellRect p = zones.back();
        const std::int32_t x = enclosing_start(rng, p.x, p.w, s, w);
        const std::int32_t y = enclosing_start(rng, p.y, p.h, s, h);
        zones.push_back({x, y, s, s});
    }
    zones.push_back({0, 0, w, h});
    std::reverse(zones.begin(), zones.end());
    return zones;
}

}  // namespace kestrova::core

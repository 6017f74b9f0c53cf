/*
 * Finds the party's way through the tunnels, moves the marker along it and gives each miner a
 * sprite and a place beside the marker. The path from walk_search is used up from its front by
 * advance_walk, which also sets the walking flag and the facing that miner_sprite and
 * miner_target_offset work from.
 */
#include "client/campaign/campaign_map/miners.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "client/campaign/campaign_map/builder.hpp"

namespace kestrova::client::campaign_map {

namespace {

std::uint64_t saturating(double v) {
    // The negated test also catches NaN, which gives 0.
    if (!(v > 0)) return 0;
    if (v >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(v);
}

}  // namespace

std::deque<MineCell> walk_search(const campaign::MineCellSet& walkable, MineCell start, MineCell goal) {
    std::deque<MineCell> path;
    if (start == goal) return path;
    std::unordered_map<MineCell, MineCell, campaign::MineCellHash> came_from;
    came_from.reserve(walkable.size());
    // The start is entered as its own predecessor, so the search never steps back onto it. It need
    // not be walkable itself, but the goal must be.
    came_from.emplace(start, start);
    std::deque<MineCell> queue{start};
    bool found = false;
    while (!queue.empty()) {
        const MineCell c = queue.front();
        queue.pop_front();
        if (c == goal) {
            found = true;
            break;
        }
        for (const MineCell n : {MineCell{c[0] + 1, c[1]}, MineCell{c[0] - 1, c[1]}, MineCell{c[0], c[1] + 1},
                                 MineCell{c[0], c[1] - 1}}) {
            // Cells are marked when queued, not when taken out, so each enters the queue once and
            // keeps its shortest way back.
            if (!walkable.contains(n) || came_from.contains(n)) continue;
            came_from.emplace(n, c);
            queue.push_back(n);
        }
    }
    if (!found) return path;
    for (MineCell c = goal; c != start; c = came_from.at(c)) path.push_front(c);
    return path;
}

// 7 cells would give 80 and are raised to 110; 14 cells give 224 / 1.4 = 160.
float walk_speed_for(std::size_t cells) { return std::max(16.0f * float(cells) / 1.4f, 110.0f); }

MineCell cell_at(std::array<float, 2> p) {
    // World y runs upwards and rows downwards, hence the minus: (24, -40) lies in column 1, row 2.
    return {static_cast<std::int32_t>(std::floor(p[0] / 16.0f)), static_cast<std::int32_t>(std::floor(-p[1] / 16.0f))};
}

void advance_walk(Walk& walk, float dt) {
    float budget = walk.speed * std::min(dt, 0.05f);
    walk.walking = false;
    while (budget > 0 && !walk.path->empty()) {
        const MineCell front = walk.path->front();
        const auto target = cell_centre(front[0], front[1]);
        const float dx = target[0] - walk.marker[0], dy = target[1] - walk.marker[1];
        const float dist = std::hypot(dx, dy);
        // Half a pixel counts as arrived. This also keeps the divisions by dist below away from
        // zero.
        if (dist < 0.5f) {
            walk.path->pop_front();
            continue;
        }
        walk.walking = true;
        if (std::fabs(dx) > std::fabs(dy)) walk.facing = dx > 0 ? Facing::Right : Facing::Left;
        else walk.facing = dy > 0 ? Facing::Up : Facing::Down;
        // What is left of the budget after reaching a cell goes into the next one, so the marker
        // does not pause at each centre.
        const float step = std::min(budget, dist);
        walk.marker[0] += dx * step / dist;
        walk.marker[1] += dy * step / dist;
        budget -= step;
    }
}

std::size_t party_size(std::uint8_t people, std::uint8_t bots) {
    const std::size_t n = std::size_t(people) + bots;
    return n == 0 ? 1 : std::min<std::size_t>(n, 4);
}

std::uint64_t miner_sprite(std::size_t index, bool walking, Facing facing, double t) {
    const std::uint64_t block = 148 + 68 * std::uint64_t(index);
    if (!walking) return block + saturating(std::floor(1.1 * double(index) + 6.5 * t)) % 8;
    // Miner 1 walking up at t = 0.2 has block 216, f = 3 and row 24, so sprite 243. Left and right
    // share row 40.
    const std::uint64_t f = saturating(std::floor(12.5 * t + double(index))) % 8;
    const std::uint64_t row = facing == Facing::Up ? 24 : facing == Facing::Down ? 8 : 40;
    return block + f + row;
}

std::array<float, 2> miner_target_offset(std::size_t index, std::size_t n, bool walking, Facing facing) {
    const float i = float(index);
    // Standing miners spread evenly about the marker: four of them stand at -15, -5, 5 and 15.
    if (!walking) return {(i - (float(n) - 1.0f) / 2.0f) * 10.0f, 0.0f};
    // Walking miners trail opposite to the facing, 7 px apart, with miner 0 on the marker itself.
    switch (facing) {
        case Facing::Up: return {0, -7 * i};
        case Facing::Down: return {0, 7 * i};
        case Facing::Left: return {7 * i, 0};
        case Facing::Right: break;
    }
    return {-7 * i, 0};
}

float quarter_round(float v) { return std::round(v * 4.0f) / 4.0f; }

}  // namespace kestrova::client::campaign_map

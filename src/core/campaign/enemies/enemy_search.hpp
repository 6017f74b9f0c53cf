#pragma once
// The breadth-first search the hunting and fleeing enemies share: from the
// enemy's cell over the cells a rule lets it cross, up to a depth, to the
// first cell that satisfies the rule's goal. The queue and the visited marks
// live on the thread and are kept between searches, so a warm step asks the
// heap for nothing.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::int32_t kNoDepthLimit = std::numeric_limits<std::int32_t>::max();

struct SearchNode {
    GridCell cell;
    std::int32_t depth = 0;
    std::optional<Dir> first;  // none on the start node
};

// Per-thread buffers: a visit stamp per cell (a new search takes a new stamp
// instead of clearing) and the queue.
struct SearchScratch {
    std::vector<std::uint32_t> seen;
    std::vector<SearchNode> queue;
    std::uint32_t stamp = 0;
};
SearchScratch& search_scratch(std::size_t cells);

// The first node leaving the queue whose cell `goal` accepts (the start
// included); neighbours in the order up, down, left, right, each taken when
// it lies in the grid, is new and `may_cross` allows it; a node is expanded
// only while its depth is below `limit`.
template <typename MayCross, typename Goal>
std::optional<SearchNode> enemy_search(const Game& game, GridCell start, std::int32_t limit, MayCross&& may_cross,
                                       Goal&& goal) {
    if (!in_grid(game, start.col, start.row)) return std::nullopt;
    SearchScratch& s = search_scratch(game.tiles.size());
    const std::uint32_t stamp = s.stamp;
    s.queue.clear();
    s.seen[cell_index(game, start.col, start.row)] = stamp;
    s.queue.push_back({start, 0, std::nullopt});
    for (std::size_t head = 0; head < s.queue.size(); ++head) {
        const SearchNode n = s.queue[head];
        if (goal(n.cell)) return n;
        if (n.depth >= limit) continue;
        for (const Dir d : kAllDirs) {
            const GridCell m{n.cell.col + dir_dx(d), n.cell.row + dir_dy(d)};
            if (!in_grid(game, m.col, m.row)) continue;
            std::uint32_t& mark = s.seen[cell_index(game, m.col, m.row)];
            if (mark == stamp || !may_cross(m)) continue;
            mark = stamp;
            s.queue.push_back({m, n.depth + 1, n.first ? n.first : std::optional<Dir>(d)});
        }
    }
    return std::nullopt;
}

}  // namespace kestrova::core

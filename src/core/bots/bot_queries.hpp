#pragma once
// Small questions the computer players ask while they think: who the others
// are and where they head, which way to steer, whether a route meets a mark,
// and the next flagged record of a list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/player.hpp"

namespace kestrova::core {

struct Opponent {
    GridCell cell;
    std::uint8_t slot = 0;
    bool has_goal = false;  // a bot heading somewhere
    GridCell goal;          // meaningful only with has_goal
    friend bool operator==(const Opponent&, const Opponent&) = default;
};
// Every other living player in slot order, teammates included.
std::vector<Opponent> opponents_of(std::span<const Player> players, std::uint8_t slot);

// The direction when there is one, else the way back to the middle of the
// cell once the miner is more than `slack` units off it.
std::optional<Dir> steer_dir(std::optional<Dir> dir, Position position, std::int32_t slack);

// A rectangle of cells with one value each, row-major; -1 marks nothing.
struct MarkWindow {
    GridCell origin;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::span<const std::int32_t> values;
};
// Whether the route reaches the target cell or a marked cell of the window.
bool path_hits_mark(std::span<const GridCell> route, GridCell target, const MarkWindow& window);

// Walk over the indices next ... last (inclusive).
struct IndexWalk {
    std::size_t next = 0;
    std::size_t last = 0;
};
// The next index i of the walk with 0 < i < records.size() whose record is
// flagged; index 0 is never yielded.
template <typename Record, typename Flagged>
std::optional<std::size_t> next_set_index(IndexWalk& walk, std::span<const Record> records, Flagged&& flagged) {
    while (walk.next <= walk.last && walk.next < records.size()) {
        const std::size_t i = walk.next++;
        if (i != 0 && flagged(records[i])) return i;
    }
    return std::nullopt;
}

}  // namespace kestrova::core

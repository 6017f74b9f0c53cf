/*
 * Answers small questions from the data passed in, keeping nothing between calls: a list of
 * opponents built from the players, a steering direction that falls back to the cell's middle, and
 * a scan of a route against a window of marks.
 */
#include "core/bots/bot_queries.hpp"

#include "core/game/player_turn.hpp"

namespace kestrova::core {

namespace {

// A bot heads somewhere when its goal kind is a goal or a direction; 254 and
// above mark no goal or a person.
constexpr bool heads_somewhere(const Player& p) {
    return p.bot && static_cast<std::uint8_t>(p.bot->goal.kind) < 254;
}

}  // namespace

std::vector<Opponent> opponents_of(std::span<const Player> players, std::uint8_t slot) {
    std::vector<Opponent> out;
    for (const Player& p : players) {
        if (!p.alive || p.slot == slot) continue;
        Opponent o;
        o.cell = {cell_of(p.x), cell_of(p.y)};
        o.slot = p.slot;
        o.has_goal = heads_somewhere(p);
        if (p.bot) o.goal = {p.bot->goal.col, p.bot->goal.row};
        out.push_back(o);
    }
    return out;
}

std::optional<Dir> steer_dir(std::optional<Dir> dir, Position position, std::int32_t slack) {
    if (dir) return dir;
    return centre_dir(position.x, position.y, slack);
}

bool path_hits_mark(std::span<const GridCell> route, GridCell target, const MarkWindow& window) {
    for (const GridCell c : route) {
        if (c == target) return true;
        // Taken in 64 bits so that a far-off origin cannot overflow the difference. A cell outside
        // the window is passed over, as the route may still enter it later.
        const std::int64_t dx = std::int64_t{c.col} - window.origin.col, dy = std::int64_t{c.row} - window.origin.row;
        if (dx < 0 || dy < 0 || dx >= window.width || dy >= window.height) continue;
        const auto i = static_cast<std::size_t>(dx + dy * window.width);
        // In a window 5 wide, dx 2 and dy 1 give index 7. Cells past the end of a short value list
        // count as unmarked.
        if (i < window.values.size() && window.values[i] != -1) return true;
    }
    return false;
}

}  // namespace kestrova::core

/*
 * Scans the whole grid for the cell where a player returns, asking the SpotChecks functions about
 * each one. respawn_spot supplies the real checks and enters random_spot, which splits by mode: a
 * campaign picks a target cell and lets spot_near find the nearest cell to it, first strictly and
 * then leniently, while the other modes gather the cells farthest from the living and draw among
 * them. The second way works in lists kept per thread, which size_spot_storage grows beforehand
 * and each search clears before use.
 */
#include "core/arena/random_spot.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/safe_cells.hpp"

namespace kestrova::core {

namespace {

// Widened to 64 bits before subtracting, so the difference of two 32-bit coordinates cannot
// overflow.
std::int64_t manhattan(GridCell a, GridCell b) {
    return std::abs(std::int64_t{a.col} - b.col) + std::abs(std::int64_t{a.row} - b.row);
}

GridCell player_cell(const Player& p) { return {cell_of(p.x), cell_of(p.y)}; }

// The arena search's lists, kept by the thread so that a respawn in a
// running match takes nothing from the heap.
struct SpotRoom {
    std::vector<GridCell> others;
    std::vector<GridCell> candidates;
    std::vector<GridCell> at_spawns;
};

// The lists still hold the last search's cells when this returns, so a user clears each one before
// filling it.
SpotRoom& spot_room() {
    thread_local SpotRoom room;
    return room;
}

// A lenient search passes every cell, and so does a strict one whose caller gave no escape test.
bool escape(const SpotChecks& checks, bool strict, const Game& game, std::int32_t c, std::int32_t r) {
    if (!strict) return true;
    return checks.can_escape_own_blast ? checks.can_escape_own_blast(strict, game, c, r) : true;
}

// The columns of an escape level the mine has already swallowed at this round step.
bool collapsed(const EscapeGas& gas, const Game& game, std::int32_t column) {
    if (gas.side == kNoEscape) return false;
    const auto n = static_cast<std::int64_t>(gas.columns);
    // With width 15 and 3 columns gone, side 0 has lost columns 0 to 2 and the other side columns
    // 12 to 14.
    return gas.side == 0 ? column < n : column >= game.width - n;
}

// Whether some cell the boss's body covers lies within three cells
// (|dcolumn| + |drow|) of the cell. The body is what the boss's brain says
// it covers, so a boss out of reach or one of an odd shape is judged by the
// cells it really holds; a dying boss holds none.
bool boss_near(const Game& game, GridCell cell) {
    constexpr std::int32_t kReach = 3;
    for (std::int32_t dr = -kReach; dr <= kReach; ++dr) {
        // The column span shrinks as the row moves away, which gives a diamond: two rows off, one
        // column either way is still looked at.
        const std::int32_t span = kReach - std::abs(dr);
        for (std::int32_t dc = -span; dc <= span; ++dc)
            if (boss_body_on(game, cell.col + dc, cell.row + dr)) return true;
    }
    return false;
}

bool clear_of_danger(const Game& game, const LevelState& level, GridCell cell) {
    const std::int64_t cx = cell_centre(cell.col), cy = cell_centre(cell.row);
    for (const Enemy& e : level.enemies) {
        if (e.state == code(EnemyState::Hidden)) continue;  // in the ceiling, no danger yet
        if (std::abs(e.x - cx) + std::abs(e.y - cy) < 1024) return false;
    }
    // The boss comes last because it can cost 25 cell lookups, and it is skipped when the level
    // has none.
    return !(level.boss && boss_near(game, cell));
}

}  // namespace

// One pass keeps the nearest cell of three grades: clear of danger, merely usable, and in a
// collapsed column. A worse grade is returned only when the better ones are empty, even if its
// cell is nearer. Comparisons are strict, so of equally near cells the first in row order wins.
std::optional<GridCell> spot_near(const Game& game, std::uint8_t slot, GridCell target, bool strict,
                                  const SpotChecks& checks) {
    KESTROVA_CHECK(checks.spot_free != nullptr, "a spot search without a free-cell test");
    // Null outside a campaign level; the danger test is then skipped and the first two grades pick
    // the same cell.
    const auto* level = std::get_if<LevelState>(&game.mode_state);
    const EscapeGas collapse = escape_collapse(game);
    struct Candidate {
        GridCell cell;
        std::int64_t d = 0;
    };
    std::optional<Candidate> safe, plain, last_resort;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            if (!checks.spot_free(game, slot, c, r)) continue;
            const GridCell cell{c, r};
            const std::int64_t d = manhattan(cell, target);
            if (collapsed(collapse, game, c)) {
                if ((!last_resort || d < last_resort->d) && escape(checks, strict, game, c, r))
                    last_resort = Candidate{cell, d};
                continue;
            }
            const bool better_safe = !safe || d < safe->d;
            const bool better_plain = !plain || d < plain->d;
            // The escape test is asked only for a cell that would improve a grade, after the cheap
            // distance comparison.
            if (!(better_safe || better_plain) || !escape(checks, strict, game, c, r)) continue;
            if (better_safe && (!level || clear_of_danger(game, *level, cell))) safe = Candidate{cell, d};
            if (better_plain) plain = Candidate{cell, d};
        }
    if (safe) return safe->cell;
    if (plain) return plain->cell;
    if (last_resort) return last_resort->cell;
    return std::nullopt;
}

std::optional<GridCell> random_spot(Game& game, std::uint8_t slot, const SpotChecks& checks) {
    KESTROVA_CHECK(checks.spot_free != nullptr, "a spot search without a free-cell test");
    if (game.mode == Mode::Campaign) {
        std::optional<GridCell> target;
        for (const Player& p : game.players)
            if (p.slot != slot && p.alive && !p.downed()) {
                target = player_cell(p);
                break;
            }
        // With no standing teammate the search centres on the slot's own start cell, or on (1, 1)
        // if the slot has none.
        if (!target) target = slot < game.spawns.size() ? game.spawns[slot] : GridCell{1, 1};
        if (auto spot = spot_near(game, slot, *target, true, checks)) return spot;
        // The lenient pass gives up the escape test, not the free-cell test, so it can still find
        // nothing.
        return spot_near(game, slot, *target, false, checks);
    }

    SpotRoom& room = spot_room();
    std::vector<GridCell>& others = room.others;
    others.clear();
    for (const Player& p : game.players)
        if (p.slot != slot && p.alive) others.push_back(player_cell(p));
    std::vector<GridCell>& candidates = room.candidates;
    candidates.clear();
    // Starts below any real distance, so a cell at distance 0 can still become the first best.
    std::int64_t best = -1;
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            if (!checks.spot_free(game, slot, c, r)) continue;
            const GridCell cell{c, r};
            // With nobody else alive there is no distance to compare, and every free cell stays in
            // the draw.
            if (others.empty()) {
                candidates.push_back(cell);
                continue;
            }
            std::int64_t d = INT64_MAX;
            for (const GridCell o : others) d = std::min(d, manhattan(cell, o));
            // A farther cell throws out all those before it: distances 3, 5, 4, 5 leave the two
            // cells at 5.
            if (d > best) {
                best = d;
                candidates.clear();
            }
            if (d == best) candidates.push_back(cell);
        }
    std::vector<GridCell>& at_spawns = room.at_spawns;
    at_spawns.clear();
    for (const GridCell c : candidates)
        if (std::find(game.spawns.begin(), game.spawns.end(), c) != game.spawns.end()) at_spawns.push_back(c);
    // Start cells replace the other candidates only if at least one is among the best. Swapping
    // keeps both buffers in the thread's room.
    if (!at_spawns.empty()) candidates.swap(at_spawns);
    if (candidates.empty()) return std::nullopt;
    if (candidates.size() == 1) return candidates.front();
    const auto n = static_cast<std::uint32_t>(candidates.size());
    return candidates[static_cast<std::size_t>(next_random(game) % n)];
}

}  // namespace kestrova::core

namespace kestrova::core {

// A grid cell enters a list at most once, so the tile count bounds both cell lists. The tiles and
// players must already be in place.
void size_spot_storage(const Game& game) {
    SpotRoom& room = spot_room();
    room.others.reserve(game.players.size());
    room.candidates.reserve(game.tiles.size());
    room.at_spawns.reserve(game.tiles.size());
}

std::optional<GridCell> respawn_spot(Game& game, std::uint8_t slot) {
    return random_spot(game, slot, SpotChecks{&spot_free, &can_escape_own_blast});
}

}  // namespace kestrova::core

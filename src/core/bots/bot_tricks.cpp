/*
 * Predicts which cell a belt or trolley will have brought a bomb to, and which cells moving
 * trolleys will threaten, by running copies forward one step at a time while the match itself
 * stays unchanged. The belt replay first looks for the earliest blast that will throw a lever,
 * because that reverses the belts partway through. The trolley replay moves its copies in
 * per-thread scratch, which can be reserved ahead for the match.
 */
#include "core/game/campaign_hooks.hpp"
#include "core/bots/bot_tricks.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "core/bots/blast_forecast.hpp"
#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/ramal.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace {

const trick_state::Britagem* belts_state(const Game& game) { return trick_state_as<trick_state::Britagem>(game); }

// The belt replay's own test of the cell ahead: miners and conveyed bombs do
// not block it.
bool belt_cell_free(const Game& game, std::int32_t col, std::int32_t row, std::size_t self) {
    if (!in_grid(game, col, row)) return false;
    const TileKind k = tile_at(game, col, row).kind;
    if (k != TileKind::Floor && k != TileKind::Gold) return false;
    if (live_boss_covers(game, col, row) || mimic_asleep_on(game, col, row)) return false;
    for (std::size_t i = 0; i < game.bombs.size(); ++i) {
        const Bomb& b = game.bombs[i];
        // The replayed bomb's own record stays at its starting cell, so without this skip a belt
        // that loops back would find the bomb blocking itself.
        if (i == self) continue;
        const bool still = std::holds_alternative<bomb_state::Lying>(b.state) ||
                           std::holds_alternative<bomb_state::Sliding>(b.state);
        if (still && cell_of(b.x) == col && cell_of(b.y) == row) return false;
    }
    return true;
}

// The earliest fuse of a bomb whose blast will throw a lever, once the
// lever has cooled down.
std::optional<std::uint32_t> lever_step(const Game& game, std::uint16_t cooldown) {
    const MapLayout& layout = trick_grid(game);
    std::optional<std::uint32_t> best;
    for (const Bomb& b : game.bombs) {
        // With a cooldown of 30, fuses of 20, 30 and 45 give 30: the first ends too early, and an
        // equal fuse counts.
        if (!is_live(b.state) || b.remote || b.fuse < cooldown) continue;
        const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
        if (trick_cell_code(game, c, r, belts_state(game) && belts_state(game)->reversed) != 255) continue;
        // Sharing a column or row with some lever is the cheap test; the blast itself is traced
        // only for bombs that pass it.
        bool lined_up = false;
        for (std::int32_t y = 0; y < layout.height && !lined_up; ++y) {
            for (std::int32_t x = 0; x < layout.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * layout.width + x);
                if (i < layout.cells.size() && layout.cells[i].kind == CellKind::Lever && (x == c || y == r)) {
                    lined_up = true;
                    break;
                }
            }
        }
        if (!lined_up || !blast_reaches_lever(game, b)) continue;
        if (!best || b.fuse < *best) best = b.fuse;
    }
    return best;
}

struct TrolleyScratch {
    std::vector<Trolley> copies;
};
TrolleyScratch& trolley_scratch() {
    thread_local TrolleyScratch scratch;
    return scratch;
}

// Works by address, so the bomb must be an element of the match's own list; a copy would give a
// meaningless index. The same holds for bombs given to the belt replay.
std::size_t bomb_index(const Game& game, const Bomb& bomb) {
    return static_cast<std::size_t>(&bomb - game.bombs.data());
}

}  // namespace

// A conveyed bomb starts with the direction it already has, a lying one with that of its cell; any
// other state leaves 255 and gives no answer. A horizon of 0 returns the current cell.
std::optional<GridCell> belt_replay(const Game& game, const Bomb& bomb, std::uint32_t horizon) {
    const auto* state = belts_state(game);
    if (!state || game.mode == Mode::BattleRoyale) return std::nullopt;
    bool r = state->reversed;
    std::int32_t x = bomb.x, y = bomb.y;
    std::uint8_t d = 255;
    if (const auto* c = std::get_if<bomb_state::Conveyed>(&bomb.state)) d = static_cast<std::uint8_t>(c->dir);
    else if (std::holds_alternative<bomb_state::Lying>(bomb.state)) d = trick_cell_code(game, cell_of(x), cell_of(y), r);
    if (d > 3) return std::nullopt;
    const std::optional<std::uint32_t> flip = lever_step(game, state->lever_cooldown);
    const std::size_t self = bomb_index(game, bomb);
    for (std::uint32_t n = 0; n < horizon; ++n) {
        if (flip && n == *flip) r = !r;
        std::int32_t budget = 8;
        bool stopped = false;
        while (budget > 0) {
            const std::int32_t col = cell_of(x), row = cell_of(y);
            const std::int32_t cx = cell_centre(col), cy = cell_centre(row);
            if (x == cx && y == cy) {
                // The direction is read anew only exactly on a centre, so a bomb between centres
                // when the belts reverse keeps its heading until it reaches the next one.
                const std::uint8_t code = trick_cell_code(game, col, row, r);
                if (code > 3) {
                    stopped = true;
                    break;
                }
                d = code;
            }
            const Dir dir = static_cast<Dir>(d);
            const bool vertical = dir_is_vertical(dir);
            const std::int32_t across = vertical ? x - cx : y - cy;
            // Sideways offset is used up before any forward movement, out of the same budget: 3
            // units off the line leaves 5 of the 8 for going forward.
            if (across != 0) {
                const std::int32_t step = std::min(budget, std::abs(across));
                (vertical ? x : y) += across > 0 ? -step : step;
                budget -= step;
                continue;
            }
            const std::int32_t along = (vertical ? y - cy : x - cx) * dir_sign(dir);
            std::int32_t step = 0;
            if (along < 0) {
                step = std::min(budget, -along);
            } else {
                // A blocked cell ends only this step, not the replay: the bomb waits on or past
                // the centre and tries again next step, when the belts may have reversed.
                if (!belt_cell_free(game, col + dir_dx(dir), row + dir_dy(dir), self)) break;
                step = std::min(budget, 256 - along);
            }
            (vertical ? y : x) += step * dir_sign(dir);
            budget -= step;
        }
        if (stopped) break;
    }
    return GridCell{cell_of(x), cell_of(y)};
}

std::optional<GridCell> trolley_replay(const Game& game, const Bomb& bomb, std::uint32_t horizon) {
    const auto* ramal = trick_state_as<trick_state::Ramal>(game);
    if (!ramal) return std::nullopt;
    if (const auto* boarded = std::get_if<bomb_state::Boarded>(&bomb.state)) {
        if (boarded->trolley >= ramal->trolleys.size()) return std::nullopt;
        Trolley copy = ramal->trolleys[boarded->trolley];
        for (std::uint32_t n = 0; n < horizon; ++n) move_trolley(game, copy);
        return GridCell{cell_of(copy.x), cell_of(copy.y)};
    }
    if (!is_live(bomb.state) || game.mode == Mode::BattleRoyale || ramal->trolleys.empty()) return std::nullopt;
    const std::int32_t col = cell_of(bomb.x), row = cell_of(bomb.y);
    if (!in_grid(game, col, row) || trick_cell(game, col, row).tag != TrickTag::Rail) return std::nullopt;
    TrolleyScratch& s = trolley_scratch();
    s.copies.assign(ramal->trolleys.begin(), ramal->trolleys.end());
    for (std::uint32_t n = 0; n < horizon; ++n) {
        // All copies move before any is tested, so boarding compares positions from the same step;
        // if two qualify, the first in the list takes the bomb.
        for (Trolley& t : s.copies) move_trolley(game, t);
        for (const Trolley& t : s.copies) {
            if (t.wait == 0 && !t.stopped && std::abs(t.x - bomb.x) <= 127 && std::abs(t.y - bomb.y) <= 127) {
                // Taken aboard: it rides on with this trolley until the fuse ends.
                Trolley ride = t;
                // Starts at n + 1 because the copy has already made step n. With a horizon of 10
                // and boarding at n = 3, 4 moves are done and 6 follow.
                for (std::uint32_t k = n + 1; k < horizon; ++k) move_trolley(game, ride);
                return GridCell{cell_of(ride.x), cell_of(ride.y)};
            }
        }
    }
    return std::nullopt;
}

void add_trolley_hazards(const Game& game, BotHazards& hazards) {
    const auto* ramal = trick_state_as<trick_state::Ramal>(game);
    if (!ramal) return;
    // A cell's steps merge into one interval, so each step widens it.
    constexpr std::array<std::array<std::int32_t, 2>, 5> kAround{{{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    for (const Trolley& start : ramal->trolleys) {
        Trolley t = start;
        for (std::uint32_t n = 0; n < 180 && !t.stopped; ++n) {
            move_trolley(game, t);
            const std::int32_t col = cell_of(t.x), row = cell_of(t.y);
            for (const auto& [dc, dr] : kAround) {
                const std::int32_t c = col + dc, r = row + dr;
                // A trolley exactly on a centre touches only its own cell, since the neighbours
                // are 256 away; one unit off, it also touches the one it leans towards. The
                // interval reaches 4 steps either side, so n = 10 gives 6 to 14, while n = 3 gives
                // 0 to 7, the lower end held at 0 because n is unsigned.
                if (std::abs(t.x - cell_centre(c)) <= 255 && std::abs(t.y - cell_centre(r)) <= 255)
                    hazards.merge(c, r, n > 4 ? n - 4 : 0, n + 4);
            }
        }
    }
}

// Either trick slot may hold the trolleys, so both are looked at. The scratch belongs to the
// calling thread, so this helps only replays run on that same thread.
void size_trick_storage(const Game& game) {
    for (const TrickState* ts : {&game.trick_state, &game.second_trick_state}) {
        if (const auto* ramal = std::get_if<trick_state::Ramal>(ts))
            trolley_scratch().copies.reserve(ramal->trolleys.size());
    }
}

}  // namespace kestrova::core

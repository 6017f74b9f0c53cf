/*
 * Builds the results table from the players and the state of the mode. standings_into fills one
 * row per player in the caller's memory, then sorts and places them, and standings wraps it for
 * callers that want a vector. Battle royale takes its placements from br_placement and sorts by
 * them, while the other modes sort first and derive the placement from the score alone.
 */
#include "core/modes/standings.hpp"

#include <algorithm>
#include <array>

#include "core/modes/br_placement.hpp"

namespace kestrova::core {

namespace {

// The number the mode ranks by. A slot outside the player list or the four score counters gives 0
// instead of reading past the end.
std::int32_t mode_score(const Game& game, std::uint8_t slot) {
    const bool in_list = slot < game.players.size();
    switch (game.mode) {
        case Mode::Classic: return in_list ? game.players[slot].wins : 0;
        case Mode::Deathmatch: {
            const auto* dm = mode_as<DeathmatchState>(game);
            return dm && slot < 4 ? dm->counters[slot] : 0;
        }
        case Mode::GoldRush: {
            const auto* gold = mode_as<GoldRushState>(game);
            return gold && slot < 4 ? gold->banked[slot] : 0;
        }
        case Mode::Paint: {
            const auto* paint = mode_as<PaintState>(game);
            return paint && slot < 4 ? paint->counts[slot] : 0;
        }
        case Mode::BattleRoyale:
        case Mode::Campaign: return in_list ? game.players[slot].stats.kills : 0;
    }
    return 0;
}

}  // namespace

std::span<Standing> standings_into(const Game& game, std::span<Standing> room) {
    // Players beyond the size of room get no row. The returned span points into room, so it is
    // valid only as long as that memory.
    const std::size_t n = std::min(game.players.size(), room.size());
    const std::span<Standing> rows = room.first(n);
    const auto* gold = mode_as<GoldRushState>(game);
    const auto* br = mode_as<BrState>(game);
    for (std::size_t i = 0; i < n; ++i) {
        const Player& p = game.players[i];
        Standing row;
        row.slot = p.slot;
        row.score = mode_score(game, p.slot);
        row.last_step = game.round_steps;
        // An eliminated battle-royale player keeps the step of the elimination; everyone else gets
        // the current round step.
        if (br && p.slot < br->eliminated.size() && br->eliminated[p.slot]) row.last_step = *br->eliminated[p.slot];
        row.kills = p.stats.kills;
        row.deaths = p.stats.deaths;
        row.self_kills = p.stats.suicides;
        row.best_streak = p.stats.best_streak;
        if (gold && p.slot < 4) {
            row.gold_picked = gold->picked[p.slot];
            row.gold_spilled = gold->spilled[p.slot];
            row.gold_carried = gold->bag[p.slot];
        }
        rows[i] = row;
    }
    if (br) {
        for (Standing& row : rows) row.placement = br_placement(*br, row.slot);
        std::sort(rows.begin(), rows.end(), [](const Standing& a, const Standing& b) {
            if (a.placement != b.placement) return a.placement < b.placement;
            if (a.score != b.score) return a.score > b.score;
            return a.slot < b.slot;
        });
        return rows;
    }
    // Equal scores are split by gold still carried in gold rush, by kills in paint and by fewer
    // self kills elsewhere, then by fewer deaths. The slot comes last, so no two rows compare
    // equal and the order does not depend on how std::sort treats ties.
    std::sort(rows.begin(), rows.end(), [&](const Standing& a, const Standing& b) {
        if (a.score != b.score) return a.score > b.score;
        if (game.mode == Mode::GoldRush) {
            if (a.gold_carried != b.gold_carried) return a.gold_carried > b.gold_carried;
        } else if (game.mode == Mode::Paint) {
            if (a.kills != b.kills) return a.kills > b.kills;
        } else if (a.self_kills != b.self_kills) {
            return a.self_kills < b.self_kills;
        }
        if (a.deaths != b.deaths) return a.deaths < b.deaths;
        return a.slot < b.slot;
    });
    for (Standing& row : rows) {
        // One more than the number of rows with a higher score, so scores 10, 7, 7, 3 are placed
        // 1, 2, 2, 4. The tie-breaks above order the rows but do not separate their placements.
        row.placement = static_cast<std::uint8_t>(
            1 + std::count_if(rows.begin(), rows.end(), [&](const Standing& o) { return o.score > row.score; }));
    }
    return rows;
}

std::vector<Standing> standings(const Game& game) {
    std::array<Standing, kMaxPlayers> room;
    const std::span<const Standing> rows = standings_into(game, room);
    return {rows.begin(), rows.end()};
}

}  // namespace kestrova::core

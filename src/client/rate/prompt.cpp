// The automatic question after a finished match on a community level: the
// play reported (matches at this machine only), then the map's bookkeeping
// decides whether to ask now or at a later play.

#include <algorithm>
#include <optional>

#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/maps_cache.hpp"
#include "client/net/net.hpp"
#include "client/rate/rate.hpp"
#include "client/rate/rules.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/testrun/testrun.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::rate {

namespace {

using engine::World;

// The defaults are the draw: finish_of leaves them as they are when a match has no winner, so
// `outcome` reads "empate" and `won` stays false.
struct Finish {
    bool won = false;
    const char* outcome = "empate";
    std::uint32_t steps = 0;
    core::Mode mode = core::Mode::Classic;
};

// How the match ended for `mine` (whether a winner slot is this machine's).
template <class Mine>
Finish finish_of(const session::Match& match, Mine mine) {
    const core::Game& game = match.game;
    Finish f;
    f.steps = game.total_steps;
    f.mode = game.mode;
    // A level is checked first and returns early. Its mode is set to Campaign whatever `game.mode`
    // holds, which is what makes the campaign rule of postpones_question apply, and it has no
    // draw: an outcome other than kLevelCleared is a defeat.
    if (const auto* level = core::mode_as<core::LevelState>(game)) {
        f.mode = core::Mode::Campaign;
        f.won = level->outcome == core::kLevelCleared;
        f.outcome = f.won ? "vitoria" : "derrota";
        return f;
    }
    // The winner is read only when there is one. `mine` decides whose win counts: after a local
    // match with two players a win by slot 1 is "vitoria" and one by slot 2 is "derrota", while
    // online only the own seat counts.
    if (game.phase.kind == core::PhaseKind::MatchOver && game.phase.winner) {
        f.won = mine(*game.phase.winner);
        f.outcome = f.won ? "vitoria" : "derrota";
    }
    return f;
}

// Only the presence of a token is looked at; without settings the answer is no.
bool signed_in(const World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s && s->account_token.has_value();
}

// The web service's last answer found no server.
bool service_unreachable(const World& world) {
    // Without a level browser the service counts as reachable, so the question is not held back.
    const auto* b = world.get_resource<community::LevelBrowser>();
    return b && b->offline;
}

// A level carries the map's identifier itself, valid only when `from_map` is set; other modes keep
// it in the Custom map choice. An empty result makes rate_after_local_match stop before anything
// is reported.
std::optional<core::MapId> played_map(const session::Match& match) {
    if (const auto* level = core::mode_as<core::LevelState>(match.game)) {
        if (!level->from_map) return std::nullopt;
        return level->map_id;
    }
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&match.game.map_choice)) return custom->id;
    return std::nullopt;
}

// The sum is an int, so 255 becomes 256 and is cut back to 255. Wrapping to 0 would restart the
// count of plays since the last dismissal.
std::uint8_t plus_one(std::uint8_t v) { return static_cast<std::uint8_t>(std::min(v + 1, 255)); }

// Steps 9 and 10: postpone (one more play since) or ask.
template <class Find>
void postpone_or_ask(World& world, const Finish& finish, Find find) {
    // The entry is looked up afresh through `find`, so no pointer from the caller's earlier
    // look-up has to stay valid. The cache is dereferenced unchecked: callers must have made sure
    // the resource exists.
    auto cache = world.get_resource_mut<maps_cache::MapCache>();
    maps_cache::Entry* entry = find(*cache);
    if (!entry) return;
    // The count is tested before it grows. After one dismissal `since` is 0, so three plays are
    // postponed (0, 1, 2) and the fourth, finding 3, may ask.
    if (postpones_question(entry->ask, finish.mode, finish.steps, finish.won)) {
        entry->ask.since = plus_one(entry->ask.since);
        return;
    }
    Question q = automatic_question(entry->code, entry->name, entry->kind, real_seconds(world));
    if (!world.has_resource<Rate>()) world.init_resource<Rate>();
    world.resource_mut<Rate>()->question = std::move(q);
}

}  // namespace

void rate_after_local_match(World& world) {
    // A test run goes on from here only when it was started from Maps; others neither report a
    // play nor ask.
    if (const auto* run = world.get_resource<testrun::TestRun>(); run && run->origin != testrun::TestOrigin::Maps)
        return;
    const auto* match = world.get_resource<session::Match>();
    if (!match || !session::is_local(*match)) return;
    const std::optional<core::MapId> map = played_map(*match);
    if (!map) return;
    const std::uint64_t humans = match->local_players;
    const Finish finish = finish_of(*match, [humans](std::uint8_t slot) { return slot < humans; });
    if (!signed_in(world) || !world.has_resource<maps_cache::MapCache>()) return;
    std::string code;
    bool mine = false;
    {
        // The code and the `mine` flag are copied out, so nothing below depends on the entry once
        // this scope's cache handle is gone.
        auto cache = world.get_resource_mut<maps_cache::MapCache>();
        const maps_cache::Entry* entry = find_cached_map_by_key(*cache, *map);
        if (!entry || entry->code.empty()) return;
        code = entry->code;
        mine = entry->mine;
    }
    // The play counts for the level whatever is asked below.
    if (auto api = world.get_resource_mut<api::Api>(); api && world.has_resource<settings::Settings>())
        api::submit_api_request(api.bypass_change_detection(), world.resource<settings::Settings>(),
                                api::RecordLevelPlay{code, finish.outcome, finish.steps / 60});
    // Checked after the report, so a play on the player's own map, or with the service last seen
    // offline, is still submitted but raises no question.
    if (mine || service_unreachable(world)) return;
    postpone_or_ask(world, finish, [&](maps_cache::MapCache& c) { return find_cached_map_by_key(c, *map); });
}

void rate_after_online_match(World& world) {
    const auto* match = world.get_resource<session::Match>();
    // Ranked matches never raise the question.
    if (!match || !match->online || match->online->ranked) return;
    const auto* net = world.get_resource<net::Net>();
    // Online the map is known by its level code, taken from the room, and not by its identifier; a
    // room map without a code ends here.
    if (!net || !net->room_map || !net->room_map->code) return;
    const std::string code = *net->room_map->code;
    if (!signed_in(world) || !world.has_resource<maps_cache::MapCache>()) return;
    const std::uint8_t seat = match->online->seat;
    const Finish finish = finish_of(*match, [seat](std::uint8_t slot) { return slot == seat; });
    {
        auto cache = world.get_resource_mut<maps_cache::MapCache>();
        // A map that has no cache entry is not asked about, since the bookkeeping that limits the
        // questions lives in that entry.
        const maps_cache::Entry* entry = find_cached_map_by_code(*cache, code);
        if (!entry || entry->mine) return;
    }
    if (service_unreachable(world)) return;
    postpone_or_ask(world, finish, [&](maps_cache::MapCache& c) { return find_cached_map_by_code(c, code); });
}

}  // namespace kestrova::client::rate

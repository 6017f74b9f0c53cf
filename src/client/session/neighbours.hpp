#pragma once
// What the session reads of modules that come later in the plugin order
// (the campaign client's start from the environment, the test runs, the maps
// cache), which it may not include: their records live here, and their
// operations are entries of `session::Hooks`, which those modules fill; an
// empty entry or an absent resource is the neutral case (no campaign start,
// no test run, no cache).

#include <cstdint>
#include <optional>
#include <vector>

#include "client/records/tape_recorder.hpp"
#include "core/arena/setup.hpp"
#include "core/game/game.hpp"
#include "core/game/map_id.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client {

namespace campaign {
// What the campaign client prepares when the environment asks for a level.
struct CampaignStart {
    core::Game game;
    std::uint64_t local_players = 1;
    std::optional<Recorder> recorder;
};
}  // namespace campaign

namespace session {
// Resource: the operations of later modules that the session calls.
struct Hooks {
    // The campaign client: a level prepared from the environment, if any.
    std::optional<campaign::CampaignStart> (*start_campaign_from_env)(engine::World&) = nullptr;
    // The campaign client: play the current level again.
    void (*retry_campaign_level)(engine::World&) = nullptr;
    // The test runs: the set-up of the arena test about to be played, if one
    // runs.
    std::optional<core::MatchSetup> (*test_match_setup)(const engine::World&) = nullptr;
    // The test runs: start a run under campaign rules again with its map and
    // settings; false when no such run is active.
    bool (*restart_test_run)(engine::World&) = nullptr;
    // The maps cache: a player-made map was used at `now` (seconds since 1970).
    void (*touch_cached_map)(engine::World&, const core::MapId&, std::uint64_t now) = nullptr;
};
}  // namespace session

}  // namespace kestrova::client

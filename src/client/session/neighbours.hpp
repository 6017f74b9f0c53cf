#pragma once
// What the session reads of modules that come later: the campaign client's
// recorder and its start from the environment, the test runs of edited
// maps, and the maps cache. The records hold the fields used here; their
// modules take them over when they are built. The operations are entries of
// `session::Hooks`, which those modules fill; an empty entry or an absent
// resource is the neutral case (no campaign start, no test run, no cache).

#include <cstdint>
#include <optional>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/game/game.hpp"
#include "core/game/map_id.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client {

namespace campaign {
// Resource of the campaign client: the inputs of a level being recorded.
struct Recorder {
    // Each entry: an input word in the high 32 bits, a step count in the low.
    std::vector<std::uint64_t> tape;
    bool pending = false;           // a paused step left a word to record
    std::uint32_t pending_word = 0;
    friend bool operator==(const Recorder&, const Recorder&) = default;
};

// Adds one step of `word`: the last entry's count grows when it holds the
// same word, otherwise a new entry of count 1 starts.
void tape_push_input(std::vector<std::uint64_t>& tape, std::uint32_t word);

// What the campaign client prepares when the environment asks for a level.
struct CampaignStart {
    core::Game game;
    std::uint64_t local_players = 1;
    std::optional<Recorder> recorder;
};
}  // namespace campaign

namespace testrun {
// Resource of the test runs of edited maps.
struct TestRun {
    std::optional<core::MatchSetup> prepared;  // a match waiting to be entered
    bool active = false;                       // a run is being played
    // The publish test's word on the run just won: 0 its conditions were not
    // met, 1 the win is stored, 2 the tape check failed; none outside one.
    std::optional<std::uint8_t> publish_verdict;
};
}  // namespace testrun

namespace session {
// Resource: the operations of later modules that the session calls.
struct Hooks {
    // The campaign client: a level prepared from the environment, if any.
    std::optional<campaign::CampaignStart> (*start_campaign_from_env)(engine::World&) = nullptr;
    // The campaign client: play the current level again.
    void (*retry_campaign_level)(engine::World&) = nullptr;
    // The test runs: start the active run again with its map and settings.
    void (*start_test_run)(engine::World&) = nullptr;
    // The maps cache: a player-made map was used at `now` (seconds since 1970).
    void (*touch_cached_map)(engine::World&, const core::MapId&, std::uint64_t now) = nullptr;
};
}  // namespace session

}  // namespace kestrova::client

#pragma once
// Test runs of maps: a map being made in the editor, or a community level,
// played as an ordinary match at this machine, and the way back to where the
// test started. A run either keeps a match set-up that the session builds on
// entering the match screen (arenas, battle royale) or puts its match in
// place at once under the level's campaign rules; a solo win of the latter
// at normal difficulty is checked and kept as the level's proof of being
// beatable.

#include <cstdint>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "core/arena/setup.hpp"
#include "core/game/map_id.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::core {
struct CustomMap;
}

namespace kestrova::client::testrun {

// The set-up of a local test match: rules, map, mode, players (the person
// and the bots), bots. The same record the match engine builds a match from.
using LocalSetup = core::MatchSetup;

enum class VictoryTape : std::uint8_t { None, Saved, CheckFailed };
enum class TestOrigin : std::uint8_t { Editor, Maps };

// The difficulty at which a won campaign-rules test can prove its level.
inline constexpr std::uint8_t kNormalDifficulty = 1;

namespace plan {
struct Local {
    LocalSetup setup;
    friend bool operator==(const Local&, const Local&) = default;
};
struct CampaignRules {
    bool record = false;
    std::uint8_t difficulty = 1;  // 0 easy, 1 normal, 2 hard
    VictoryTape victory = VictoryTape::None;
    core::MapId map;
    std::uint8_t people = 1;  // persons at this device, 1 to 4
    friend bool operator==(const CampaignRules&, const CampaignRules&) = default;
};
}  // namespace plan
using TestPlan = std::variant<plan::Local, plan::CampaignRules>;

// Resource, present exactly while a test runs.
struct TestRun {
    TestPlan plan;
    TestOrigin origin = TestOrigin::Editor;
    friend bool operator==(const TestRun&, const TestRun&) = default;
};

// Where the running test returns, for the return entries of the pause menu
// and the results: origin + 1 while a test runs, 0 otherwise. Written on the
// main thread only.
std::uint8_t test_play_origin();
void set_test_play_origin(std::uint8_t value);
// A test is running (its TestRun is there): the return entries go back
// through the editor's return.
bool test_run_active(const engine::World& world);

// A custom map ready to be tested: its playable build (registered only when
// the test starts) and the modes it can be tested in, never empty.
struct TestPrep {
    core::MapDef map;
    std::vector<core::Mode> modes;
};
// Why there is no TestPrep: the map is valid but no mode takes it (true), or
// it has findings that block a test (false).
struct NoTest {
    bool no_mode = false;
};
Result<TestPrep, NoTest> custom_map_test_request(const core::CustomMap& map);

// The rules of an editor test of an arena map in a mode.
core::Rules editor_test_rules(core::Mode mode);
// The rules of a battle-royale test.
core::Rules royale_test_rules();
// The test set-up the editor's test dialog makes of an arena map's modes.
LocalSetup arena_test_setup(const core::MapId& map, const std::vector<core::Mode>& modes, std::uint8_t mode_index,
                            std::uint8_t bots);

// The start operations; none reports failure, and a map that cannot be
// played the asked way changes nothing.
void start_test_run(engine::World& world, const core::MapId& map, std::uint8_t people, std::uint8_t difficulty,
                    bool record, TestOrigin origin);
void enter_test_run(engine::World& world, TestPlan plan, TestOrigin origin);
void royale_test_request(engine::World& world, const core::MapId& map, TestOrigin origin);
// The results' word on a campaign-rules test, for the won level's line: 0 the
// win could not count (not solo, not normal, not recorded), 1 kept, 2 its
// tape failed the check; none while it is being judged or outside such a test.
std::optional<std::uint8_t> publish_verdict(const engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::testrun

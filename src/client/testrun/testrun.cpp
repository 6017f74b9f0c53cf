/*
 * Starts, repeats, judges and clears test matches, with the TestRun resource as the record of what
 * is being tested. A campaign-rules test builds its match here and puts it in the world; a local
 * test only stores its set-up, which the session fetches through a hook on entering the match
 * screen. The origin byte is set along with the resource and tells the return entries where to go.
 * During play a system waits for the verdict on a recorded win, and entering the menu state clears
 * the run.
 */
#include "client/testrun/testrun.hpp"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include "base/check.hpp"
#include "client/camera/resources.hpp"
#include "client/campaign/tapes.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/session/session.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/run/custom_check.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::testrun {

namespace {

// The process-wide origin byte the return entries read; only the main
// thread writes it, the atomic keeps a stray reader well defined.
std::atomic<std::uint8_t> TEST_ORIGIN{0};

// Warnings let a test go ahead, and so do findings of the kind Copia even when they are not
// warnings.
bool blocks_a_test(const core::MapProblem& p) { return !p.warning && p.kind != core::ProblemKind::Copia; }

// A world without the state resource counts as not in a game.
bool in_game(const engine::World& world) {
    const auto* state = world.get_resource<engine::State<AppState>>();
    return state && state->value == AppState::InGame;
}

void begin(engine::World& world, TestRun run) {
    // The origin is stored plus one so that 0 can mean that no test runs: Editor becomes 1 and
    // Maps becomes 2.
    set_test_play_origin(static_cast<std::uint8_t>(static_cast<std::uint8_t>(run.origin) + 1));
    world.insert_resource(std::move(run));
}

// Play again and the session's restart repeat a campaign-rules test from its
// own members; its verdict starts over.
bool restart_test_run(engine::World& world) {
    const auto* run = world.get_resource<TestRun>();
    if (!run) return false;
    const auto* rules = std::get_if<plan::CampaignRules>(&run->plan);
    if (!rules) return false;
    // A copy is needed: start_test_run replaces the TestRun resource that rules points into, while
    // still using the map it was passed by reference.
    const plan::CampaignRules again = *rules;
    start_test_run(world, again.map, again.people, again.difficulty, again.record, run->origin);
    return true;
}

// An arena test is built by the session on entering the match screen.
std::optional<core::MatchSetup> test_match_setup(const engine::World& world) {
    const auto* run = world.get_resource<TestRun>();
    const auto* local = run ? std::get_if<plan::Local>(&run->plan) : nullptr;
    // None for a campaign-rules test, whose match start_test_run has already put in place.
    if (!local) return std::nullopt;
    return local->setup;
}

void clear_test_run(engine::World& world) {
    // The byte drops at once, while the resource goes when the queued command runs.
    set_test_play_origin(0);
    world.queue([](engine::World& w) { w.remove_resource<TestRun>(); });
}

// A campaign-rules test started from the editor to record its solo win,
// whose tape has not been judged yet.
const plan::CampaignRules* victory_wanted(const TestRun& run) {
    const auto* rules = std::get_if<plan::CampaignRules>(&run.plan);
    // The victory must still be None, so a run that has its verdict is not judged again. Solo play
    // and normal difficulty are not tested here; start_test_run sets up a recorder only for those.
    const bool wanted =
        rules && rules->record && run.origin == TestOrigin::Editor && rules->victory == VictoryTape::None;
    return wanted ? rules : nullptr;
}

// Every frame of a test run: the won run's tape, when wanted, judged once.
void victory_tape(engine::World& world) {
    const auto* run = world.get_resource<TestRun>();
    const plan::CampaignRules* rules = run ? victory_wanted(*run) : nullptr;
    if (!rules) return;
    const std::optional<bool> passed = campaign::check_victory_tape(world, rules->map);
    // An empty result means there is no verdict yet, so the next frame asks again.
    if (!passed) return;
    // Mutable access is taken only now, to store the verdict. Storing it also ends the checks,
    // since victory_wanted then returns null.
    std::get<plan::CampaignRules>(world.resource_mut<TestRun>()->plan).victory =
        *passed ? VictoryTape::Saved : VictoryTape::CheckFailed;
}

}  // namespace

// Relaxed order is enough because the byte stands alone: no other data is published through it.
std::uint8_t test_play_origin() { return TEST_ORIGIN.load(std::memory_order_relaxed); }
void set_test_play_origin(std::uint8_t value) { TEST_ORIGIN.store(value, std::memory_order_relaxed); }
bool test_run_active(const engine::World& world) { return world.has_resource<TestRun>(); }

// Checks in three steps, each needing the one before: the legend builds the map, the level check
// looks for blocking findings in it, and then the modes are gathered. The first two failures give
// no_mode false, the last gives true.
Result<TestPrep, NoTest> custom_map_test_request(const core::CustomMap& map) {
    auto built = core::check_custom_legend(map);
    if (!built) return Err{NoTest{false}};
    core::MapDef def = std::move(built).value();
    const std::vector<core::MapProblem> findings = core::check_custom_level(def);
    if (std::any_of(findings.begin(), findings.end(), blocks_a_test)) return Err{NoTest{false}};
    std::vector<core::Mode> modes;
    switch (map.kind) {
        // A Desafio map gets the campaign mode without asking map_supports_mode; the other kinds
        // keep only modes that call accepts.
        case core::MapKind::Desafio:
            modes.push_back(core::Mode::Campaign);
            break;
        case core::MapKind::Arena:
            for (const core::Mode mode : core::map_modes(def))
                if (core::map_supports_mode(def, mode)) modes.push_back(mode);
            break;
        default:
            if (core::map_supports_mode(def, core::Mode::BattleRoyale)) modes.push_back(core::Mode::BattleRoyale);
            break;
    }
    if (modes.empty()) return Err{NoTest{true}};
    return TestPrep{std::move(def), std::move(modes)};
}

// Fills in one common set of rules, then changes what the mode needs. Classic ends after 1 win but
// keeps the 90 seconds; Paint runs 120 seconds with the score hidden at the end and keeps the 3
// wins.
core::Rules editor_test_rules(core::Mode mode) {
    core::Rules r;
    r.items_off = core::ItemSet{};
    r.respawn_secs = 3;
    r.slots = 32;
    r.team_size = 1;
    r.items = core::ItemAmount::Many;
    r.sudden_death = true;
    r.curses = true;
    r.arsenal = false;
    r.hide_score_at_end = false;
    r.wins_to_match = 3;
    r.time_secs = 90;
    r.bot_level = core::BotLevel::Normal;
    switch (mode) {
        case core::Mode::Classic:
            r.wins_to_match = 1;
            break;
        case core::Mode::Deathmatch:
        case core::Mode::GoldRush:
            r.time_secs = 180;
            break;
        case core::Mode::Paint:
            r.time_secs = 120;
            r.hide_score_at_end = true;
            break;
        case core::Mode::BattleRoyale:
            r.bot_level = core::BotLevel::Easy;
            break;
        default:
            break;
    }
    return r;
}

core::Rules royale_test_rules() { return editor_test_rules(core::Mode::BattleRoyale); }

LocalSetup arena_test_setup(const core::MapId& map, const std::vector<core::Mode>& modes, std::uint8_t mode_index,
                            std::uint8_t bots) {
    // With an empty list, modes.size() - 1 below would wrap round to a huge number and the index
    // would read outside the vector.
    KESTROVA_CHECK(!modes.empty(), "a test set-up is made only of a map some mode takes");
    LocalSetup setup;
    // An index past the end takes the last mode: 5 with three modes picks index 2.
    setup.mode = modes[std::min<std::size_t>(mode_index, modes.size() - 1)];
    // One to three bots: 0 becomes 1 and 7 becomes 3. The person is added below, so a test has 2
    // to 4 players.
    setup.bots = std::clamp<std::uint8_t>(bots, 1, 3);
    setup.players = static_cast<std::uint8_t>(setup.bots + 1);
    setup.rules = editor_test_rules(setup.mode);
    setup.map = core::map_choice::Custom{map};
    return setup;
}

void start_test_run(engine::World& world, const core::MapId& map, std::uint8_t people, std::uint8_t difficulty,
                    bool record, TestOrigin origin) {
    // Brought to a valid number first, because the run, the match, the recorder's condition and
    // the stored plan all use it.
    people = core::campaign_humans(people);
    const core::MapDef* def = core::find_map(map);
    // This return and the one after building the match come before the first write to the world,
    // so a refused start leaves a running test and its recorder as they were.
    if (!def || !def->stage) return;
    // The difficulty is capped for the cast: a value of 5 plays as 2.
    const core::CampaignRun run =
        core::new_campaign_run(static_cast<core::Difficulty>(std::min<std::uint8_t>(difficulty, 2)), false, people);
    // The match and its tape get the same seed, the stage's own. A tape replayed from another seed
    // would not meet the match that was won.
    const std::uint64_t seed = def->stage->semente;
    std::optional<core::Game> game = core::map_stage_match(run, map, people, 0, seed);
    if (!game) return;

    // Only a solo, recorded test at normal difficulty gets a recorder. Any other start removes the
    // one that may be left from an earlier test, so it cannot take this match for its own.
    if (people == 1 && record && difficulty == kNormalDifficulty)
        world.insert_resource(campaign::Recorder{core::new_map_tape(map, run, 1, 0, seed), std::nullopt, false});
    else world.remove_resource<campaign::Recorder>();

    const bool again = in_game(world);
    // Has to come before the match is stored, because the game is moved out of the optional there.
    world.insert_resource(camera::view_for_match(game->mode, game->width, game->height));
    world.insert_resource(camera::Spectate{});
    world.insert_resource(session::Match{std::move(*game), std::nullopt, people});
    begin(world, TestRun{plan::CampaignRules{record, difficulty, VictoryTape::None, map, people}, origin});
    // The match screen announces a match it finds in place; play again
    // replaces the shown one, so it is announced here, with its fade.
    if (again) session::announce_match_started(world, true);
    else engine::set_next_state(world, AppState::InGame);
}

void enter_test_run(engine::World& world, TestPlan plan, TestOrigin origin) {
    // The run is put in place before the state change, since the session reads its set-up on
    // entering the match screen.
    begin(world, TestRun{std::move(plan), origin});
    engine::set_next_state(world, AppState::InGame);
}

void royale_test_request(engine::World& world, const core::MapId& map, TestOrigin origin) {
    const core::MapDef* def = core::find_map(map);
    if (!def || !core::map_supports_mode(*def, core::Mode::BattleRoyale)) return;
    LocalSetup setup;
    setup.rules = royale_test_rules();
    setup.map = core::map_choice::Custom{map};
    setup.mode = core::Mode::BattleRoyale;
    // The number of players follows the map's width, and all but one are bots: if the width gives
    // 16 players, 15 are bots.
    setup.players = core::br_players_for_side(def->layout.width);
    setup.bots = static_cast<std::uint8_t>(setup.players - 1);
    enter_test_run(world, plan::Local{setup}, origin);
}

std::optional<std::uint8_t> publish_verdict(const engine::World& world) {
    const auto* run = world.get_resource<TestRun>();
    if (!run || run->origin != TestOrigin::Editor) return std::nullopt;
    const auto* rules = std::get_if<plan::CampaignRules>(&run->plan);
    if (!rules) return std::nullopt;
    // Checked before the tape's verdict: such a run has no tape to wait for, so its answer is 0 at
    // once instead of none.
    if (!rules->record || rules->people != 1 || rules->difficulty != kNormalDifficulty) return 0;
    switch (rules->victory) {
        case VictoryTape::Saved: return 1;
        case VictoryTape::CheckFailed: return 2;
        // No verdict yet, which a caller must keep apart from 0, a win that cannot count.
        default: return std::nullopt;
    }
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    auto& session_hooks = world.init_resource<session::Hooks>();
    session_hooks.restart_test_run = restart_test_run;
    session_hooks.test_match_setup = test_match_setup;
    // Play again stays in the match state, so it keeps the run; reaching the menu state is what
    // ends it.
    app.on_enter(AppState::Menu, clear_test_run);
    app.add_systems(engine::Update,
                    engine::SystemConfigs(victory_tape).run_if(engine::in_state(AppState::InGame)));
}

}  // namespace kestrova::client::testrun

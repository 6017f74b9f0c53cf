// Scripted captures of the whole program, headless, on a scratch data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "client/app/app.hpp"
#include "client/autoshot/autoshot.hpp"
#include "client/autoshot/moments.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/headless_program.hpp"
#include "client/pause/pause.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace fs = std::filesystem;

using Switches = std::initializer_list<std::pair<const char*, const char*>>;

// What the match looked like on the frame the moment came.
struct AtMoment {
    // Once true, watch leaves the record alone, so the fields below describe one frame and not the
    // last one.
    bool seen = false;
    core::PhaseKind phase = core::PhaseKind::Countdown;
    std::uint16_t timer = 0;
    std::uint32_t round_steps = 0;
    bool explosion = false;
    // True when some player has a place to respawn and fewer than 40 steps left on the timer.
    bool respawning = false;
    bool paused = false;
    bool over_before = false;  // a match over was seen before the moment
    bool scene = false;        // the scene test held
    bool second_downed = false;
    bool shown = false;        // invented online players on the match
};

// Runs scripted captures from the switches to the exit. A test calls start, which builds the
// program and hooks watch into it, and then run, which steps it until it asks to exit. Meanwhile
// watch copies the state of the match into at_ on the frame the capture starts, because by the
// exit the match has moved on. Tests that start several programs clear at_ and the row's own
// switches themselves, as start does neither.
class CaptureProgram : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A switch left from the surrounding shell would change which screen, mode or moment is
        // captured, and with it the exact frame numbers expected below.
        for (const char* n : {"KESTROVA_WINDOW",
                              "KELMIT_WINDOW",
                              "KESTROVA_TOUCH",
                              "KELMIT_TOUCH",
                              "KELMIT_SEED",
                              "KELMIT_BENCH",
                              "KESTROVA_BENCH",
                              "KELMIT_DRIVE",
                              "KELMIT_AUTOSHOT_FILM",
                              "KESTROVA_AUTOSHOT_FILM",
                              "KELMIT_TUTORIAL",
                              "KESTROVA_TUTORIAL",
                              "KELMIT_AUTOSHOT_SCREEN",
                              "KELMIT_AUTOSHOT_MODE",
                              "KELMIT_AUTOSHOT_WHEN",
                              "KELMIT_AUTOSHOT_PAUSE",
                              "KELMIT_AUTOSHOT_DELAY",
                              "KELMIT_AUTOSHOT_LINGER",
                              "KELMIT_AUTOSHOT_RESULTS",
                              "KELMIT_AUTOSHOT_RESTART",
                              "KELMIT_AUTOSHOT_REALTIME",
                              "KELMIT_AUTOSHOT_TICK",
                              "KELMIT_AUTOSHOT_MENU",
                              "KELMIT_AUTOSHOT_VIA_MENU",
                              "KELMIT_AUTOSHOT_MAP",
                              "KELMIT_AUTOSHOT_TEAMS",
                              "KELMIT_AUTOSHOT_ONLINESEAT",
                              "KELMIT_AUTOSHOT_KEEP_SAVE",
                              "KELMIT_CAMPAIGN",
                              "KESTROVA_CAMPAIGN",
                              "KELMIT_CAMPAIGN_PILOT"})
            env_.unset(n);
        env_.set("KESTROVA_WINDOW", "320x180");
        // Only a path: the folder is not made here, so a capture has to create the folders it
        // writes to.
        out_ = root_ / "out";
    }
    // Builds the program with the switches; the clock runs one step a frame
    // (a film fixes it so itself).
    void start(Switches switches, const fs::path& out, bool pictures = true) {
        env_.set("KELMIT_AUTOSHOT", out.string());
        // These stay set until the test ends, also for later programs it starts. A row that must
        // not have a switch has to unset it.
        for (const auto& [name, value] : switches) env_.set(name, value);
        app_ = std::make_unique<engine::App>();
        client::app::build(*app_, {.headless = true, .before_plugin = {}});
        // Frames without cameras cost only the program's own work; the
        // picture is still saved, of the empty frame.
        if (!pictures) kestrova::testing::draw_no_pictures(*app_);
        auto clock = world().resource_mut<engine::Clock>();
        // A film sets its own clock while the program is built, and replacing that would undo the
        // fixed frame timing being tested.
        if (clock->mode != engine::ClockMode::Film) {
            clock->mode = engine::ClockMode::Manual;
            clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        }
        // PostUpdate comes after Update in the same frame, so watch sees the match as it stands
        // when the capture has just started, before another step changes it.
        app_->add_systems(engine::PostUpdate, [this](engine::World& w) { watch(w); });
    }
    // Frames until the program asks to exit; 0 when it did not within `limit`.
    std::uint32_t run(std::uint32_t limit = 3000) {
        // Frames are counted from 1, which leaves 0 to say that the limit was reached without an
        // exit.
        for (std::uint32_t i = 1; i <= limit; ++i) {
            app_->update();
            if (app_->exit_requested()) return i;
        }
        return 0;
    }
    engine::World& world() { return app_->world(); }
    const autoshot::Autoshot& shot() { return world().resource<autoshot::Autoshot>(); }

    void watch(engine::World& w) {
        // Menu and options captures have no match, so the pointer may be null and at_ then stays
        // unseen.
        const auto* match = w.get_resource<client::session::Match>();
        const auto& a = w.resource<autoshot::Autoshot>();
        if (!match || at_.seen) return;
        const core::Game& g = match->game;
        // Comes before the test for the start, because a match that ends while the capture is
        // still waiting has to be remembered.
        if (g.phase.kind == core::PhaseKind::MatchOver) at_.over_before = true;
        if (!a.started) return;
        at_.seen = true;
        at_.phase = g.phase.kind;
        at_.timer = g.phase.timer;
        at_.round_steps = g.round_steps;
        at_.paused = g.paused;
        // Without a named moment there is no scene to test, so the field stays false.
        at_.scene = a.moment != autoshot::kNoMoment && autoshot::moment_reached(a, g);
        // The size is checked first, since a match may have a single player.
        at_.second_downed = g.players.size() > 1 && g.players[1].downed();
        at_.shown = match->shown.has_value();
        // Read on the same frame as the rest of the record, as these are the events of the current
        // frame.
        for (const auto& e : w.resource<client::session::FrameEvents>().events)
            at_.explosion |= std::holds_alternative<core::ev::Explosion>(e);
        for (const core::Player& p : g.players) {
            at_.respawning |= p.respawn_found && p.respawn_timer < 40;
        }
    }

    std::unique_ptr<engine::App> app_;
    fs::path out_;
    AtMoment at_;
};

TEST_F(CaptureProgram, OptionsPictureThenTheExitAndTheSettingsFileUntouched) {
    const fs::path settings = file("kestrova");
    // Both values are chosen to be noticed if they were loaded, and the text is compared in full
    // at the end to show that nothing was saved over it.
    write(settings, "{\"lang\": \"Es\", \"music_volume\": 2}");
    start({{"KELMIT_AUTOSHOT_SCREEN", "options"}}, out_ / "options.png");
    EXPECT_EQ(world().resource<client::menu::MenuState>().page, client::menu::MenuPage::Options);
    // One page lies behind Options, so going back from it leads somewhere.
    EXPECT_EQ(world().resource<client::menu::MenuState>().back.size(), 1u);
    EXPECT_EQ(world().resource<client::settings::Settings>().music_volume,
              client::settings::default_settings().music_volume)
        << "the player's file plays no part";
    // The capture starts on frame 31 and finishes on 37, after a delay of 5 and one frame more.
    // The remaining 91 frames are the usual linger of 90 and the exit frame.
    EXPECT_EQ(run(), 128u);
    EXPECT_EQ(app_->exit_requested(), 0);
    EXPECT_EQ(shot().started, 31u);
    EXPECT_EQ(shot().finished, 37u);
    EXPECT_TRUE(fs::exists(out_ / "options.png"));
    EXPECT_EQ(read(settings), "{\"lang\": \"Es\", \"music_volume\": 2}");
}

TEST_F(CaptureProgram, AnEmptyFilmWritesAnEmptyEventsFileAndNoPicture) {
    // Neither folder of this path exists, so the film has to create both.
    start({{"KELMIT_AUTOSHOT_FILM", "0"}, {"KELMIT_AUTOSHOT_LINGER", "2"}}, out_ / "deep" / "film");
    // A film is silent, so both volumes are 0 whatever the defaults are.
    EXPECT_EQ(world().resource<client::settings::Settings>().music_volume, 0);
    EXPECT_EQ(world().resource<client::settings::Settings>().sfx_volume, 0);
    EXPECT_GT(run(), 0u);
    EXPECT_EQ(app_->exit_requested(), 0);
    ASSERT_TRUE(fs::exists(out_ / "deep" / "film" / "events.txt"));
    EXPECT_EQ(read(out_ / "deep" / "film" / "events.txt"), "");
    // This is the name the first frame would have: a film of zero frames has no frame 0.
    EXPECT_FALSE(fs::exists(out_ / "deep" / "film" / "00000.png"));
}

TEST_F(CaptureProgram, AFilmIsTheSameFramesWithTheSameSeed) {
    const auto film = [&](const fs::path& folder) {
        start({{"KELMIT_AUTOSHOT_FILM", "30"},
               {"KELMIT_AUTOSHOT_MODE", "classic"},
               {"KELMIT_SEED", "7"},
               {"KELMIT_AUTOSHOT_TICK", "200"},
               {"KELMIT_AUTOSHOT_LINGER", "1"}},
              folder);
        EXPECT_EQ(world().resource<engine::Clock>().mode, engine::ClockMode::Film);
        EXPECT_GT(run(), 0u);
        EXPECT_EQ(app_->exit_requested(), 0);
    };
    film(out_ / "a");
    // Takes the first program down before the second is built, so the two never exist side by side
    // and nothing is shared between them.
    app_.reset();
    film(out_ / "b");
    for (std::uint32_t n = 0; n < 30; ++n) {
        const std::string name = autoshot::film_frame_name(n);
        // Must come before the comparison, as two pictures that are both missing could otherwise
        // pass for equal.
        ASSERT_TRUE(fs::exists(out_ / "a" / name)) << name;
        EXPECT_EQ(read(out_ / "a" / name), read(out_ / "b" / name)) << name;
    }
    // Thirty frames are numbered 0 to 29, so number 30 would be one too many.
    EXPECT_FALSE(fs::exists(out_ / "a" / "00030.png"));
    const std::string events = read(out_ / "a" / "events.txt");
    EXPECT_EQ(events, read(out_ / "b" / "events.txt"));
    EXPECT_FALSE(events.empty()) << "with this seed the bots lay bombs in these thirty steps";
    std::istringstream lines(events);
    for (std::string line; std::getline(lines, line);) {
        // A line holds a frame number, one space and then the event. The space is checked before
        // it is used to cut the number out.
        const std::size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        const std::uint32_t n = static_cast<std::uint32_t>(std::stoul(line.substr(0, space)));
        EXPECT_LT(n, 30u) << line;
        EXPECT_TRUE(fs::exists(out_ / "a" / autoshot::film_frame_name(n))) << line;
        // Something must follow the space: in "12 x" the space is at 2 and the size is 4, which is
        // more than 3, while "12 " has size 3 and fails.
        EXPECT_GT(line.size(), space + 1) << line;
    }
}

TEST_F(CaptureProgram, MatchMomentsAreReached) {
    struct Row {
        const char* name;
        const char* mode;
        const char* when;
        bool (*holds)(const AtMoment&);
    };
    const Row rows[] = {
        {"step 400", "classic", nullptr,
         [](const AtMoment& m) {
             // The window of twenty steps allows for the match being pushed forward several steps
             // in one frame and so passing 400. The phase test relies on the order of the kinds:
             // up to Overtime means still in play.
             return m.round_steps >= 400 && m.round_steps < 420 && m.phase <= core::PhaseKind::Overtime;
         }},
        {"countdown", "classic", "countdown",
         [](const AtMoment& m) { return m.phase == core::PhaseKind::Countdown && m.timer < 151; }},
        {"explosion", "paint", "explosion",
         [](const AtMoment& m) { return m.explosion && m.round_steps >= 400; }},
        {"respawn", "deathmatch", "respawn",
         [](const AtMoment& m) { return m.respawning && m.round_steps >= 400; }},
        {"timeup", "paint", "timeup",
         [](const AtMoment& m) { return m.phase == core::PhaseKind::TimeUp && m.timer < 106; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this, watch would see the previous row's record as already taken and ignore the
        // new match.
        at_ = {};
        if (r.when)
            env_.set("KELMIT_AUTOSHOT_WHEN", r.when);
        else
            env_.unset("KELMIT_AUTOSHOT_WHEN");
        start({{"KELMIT_AUTOSHOT_MODE", r.mode},
               {"KELMIT_SEED", "5"},
               {"KELMIT_AUTOSHOT_DELAY", "0"},
               {"KELMIT_AUTOSHOT_LINGER", "0"}},
              out_ / (std::string(r.name) + ".png"), false);
        // A high limit, because some of these moments come only after much of a match has been
        // played.
        EXPECT_GT(run(20000), 0u);
        EXPECT_EQ(app_->exit_requested(), 0);
        ASSERT_TRUE(at_.seen);
        EXPECT_TRUE(r.holds(at_)) << "phase " << int(at_.phase) << " timer " << at_.timer << " step "
                                  << at_.round_steps;
        EXPECT_TRUE(fs::exists(out_ / (std::string(r.name) + ".png")));
        if (std::string(r.name) == "timeup") {
            // Had the match run one step a frame to its time limit, the start would come much
            // later. The low frame number shows that it was pushed forward.
            EXPECT_LT(*shot().started, 600u) << "pushed to within a second of the time limit";
        }
        // Ends this program before the next row changes the environment and builds another.
        app_.reset();
    }
}

TEST_F(CaptureProgram, SceneMomentsComeWithTheirSetUps) {
    struct Row {
        const char* name;
        // An initializer list does not own its pairs. Written in place like this they live as long
        // as rows does, but rows copied into a container that outlives it would point at nothing.
        Switches switches;
        bool (*holds)(const AtMoment&);
    };
    const Row rows[] = {
        {"barrel", {{"KELMIT_AUTOSHOT_WHEN", "barrel"}, {"KELMIT_AUTOSHOT_MAP", "paiol"}},
         [](const AtMoment& m) { return m.scene; }},
        {"rescue",
         {{"KELMIT_AUTOSHOT_WHEN", "rescue"}, {"KELMIT_AUTOSHOT_MODE", "br"}, {"KELMIT_AUTOSHOT_TEAMS", "4"}},
         [](const AtMoment& m) { return m.scene && m.second_downed; }},
        {"seat", {{"KELMIT_AUTOSHOT_ONLINESEAT", ""}}, [](const AtMoment& m) { return m.shown; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        at_ = {};
        // The last row's switches are still set. The seat row, for one, must not inherit the
        // rescue moment or its teams.
        for (const char* n : {"KELMIT_AUTOSHOT_WHEN", "KELMIT_AUTOSHOT_MAP", "KELMIT_AUTOSHOT_MODE",
                              "KELMIT_AUTOSHOT_TEAMS", "KELMIT_AUTOSHOT_ONLINESEAT"})
            env_.unset(n);
        env_.set("KELMIT_SEED", "7");
        start(r.switches, out_ / (std::string(r.name) + ".png"), false);
        EXPECT_GT(run(20000), 0u);
        EXPECT_EQ(app_->exit_requested(), 0);
        ASSERT_TRUE(at_.seen);
        // The scene must also come after step 400, so one that appears in the opening steps is not
        // taken.
        EXPECT_GE(at_.round_steps, 400u);
        EXPECT_TRUE(r.holds(at_));
        app_.reset();
    }
}

TEST_F(CaptureProgram, TheMineMapCaptureShowsTheInventedSavedGame) {
    start({{"KELMIT_AUTOSHOT_SCREEN", "campaign-map"}, {"KELMIT_AUTOSHOT_LINGER", "0"}}, out_ / "map.png", false);
    EXPECT_GT(run(), 0u);
    EXPECT_EQ(app_->exit_requested(), 0);
    EXPECT_EQ(world().resource<engine::State<client::AppState>>().value, client::AppState::Campaign);
    EXPECT_EQ(world().resource<client::campaign_menu::MenuView>().page, client::campaign_menu::CampaignPage::Map);
    const auto& campaign = world().resource<client::campaign::Campaign>();
    // Stops the test when the slot is empty, since the next lines read through it.
    ASSERT_TRUE(campaign.saves.slots[0]);
    EXPECT_EQ(campaign.saves.slots[0]->node, "1-5");
    EXPECT_EQ(campaign.saves.slots[0]->ticks_played, 75600u);
}

TEST_F(CaptureProgram, ResultsWithRestartShootTheSecondMatch) {
    start({{"KELMIT_AUTOSHOT_RESULTS", ""}, {"KELMIT_AUTOSHOT_RESTART", ""}, {"KELMIT_AUTOSHOT_LINGER", "0"}},
          out_ / "again.png", false);
    EXPECT_GT(run(20000), 0u);
    ASSERT_TRUE(at_.seen);
    // Together with the next two checks this proves the second match: one has already ended, yet
    // at the shot a match is in play again with 400 steps or more behind it.
    EXPECT_TRUE(at_.over_before);
    EXPECT_GE(at_.round_steps, 400u);
    EXPECT_LE(at_.phase, core::PhaseKind::Overtime);
    EXPECT_TRUE(fs::exists(out_ / "again.png"));
}

TEST_F(CaptureProgram, PauseOptionsShowOnlyWithTimeToOpen) {
    for (const char* delay : {"5", "0"}) {
        SCOPED_TRACE(delay);
        start({{"KELMIT_AUTOSHOT_PAUSE", "options"},
               {"KELMIT_AUTOSHOT_DELAY", delay},
               {"KELMIT_AUTOSHOT_LINGER", "0"}},
              out_ / "pause.png", false);
        bool open_at_shot = false;
        // The loop is written out instead of calling run, because the options have to be looked at
        // on one frame in the middle, not at the exit.
        for (int i = 0; i < 3000 && !app_->exit_requested(); ++i) {
            app_->update();
            // The capture's own frame counter equals the finish frame only once, so the flag tells
            // whether the options were open on the frame of the picture and not at some later
            // time.
            if (shot().finished && *shot().finished == shot().frame)
                open_at_shot = world().resource<client::pause::PauseState>().settings_open;
        }
        EXPECT_TRUE(at_.paused);
        // With a delay of 5 the options have frames in which to open, and with 0 the picture is
        // taken before they can. The conversion to std::string compares the text, not the
        // pointers.
        EXPECT_EQ(open_at_shot, std::string(delay) == "5");
        app_.reset();
    }
}

TEST_F(CaptureProgram, RealtimeSkipsNoStepAndATutorialSwitchOfZeroIsNone) {
    start({{"KELMIT_AUTOSHOT_REALTIME", ""},
           {"KELMIT_AUTOSHOT_TICK", "200"},
           {"KELMIT_TUTORIAL", "0"},
           {"KELMIT_AUTOSHOT_LINGER", "0"}},
          out_ / "slow.png", false);
    EXPECT_GT(run(), 0u);
    ASSERT_TRUE(at_.seen);
    // Exactly 200, where other tests accept a range: at one step a frame the count cannot jump
    // past the requested step.
    EXPECT_EQ(at_.round_steps, 200u);
    // One step a frame from the match's first frame: no fewer frames than steps.
    EXPECT_GT(*shot().started, 200u);
}

}  // namespace

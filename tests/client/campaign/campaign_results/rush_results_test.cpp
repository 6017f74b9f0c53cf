// A boss-rush fight's results in the whole program, headless, on the small
// test mine: the headline, the total time, the finished rush's record and
// each boss's time in two columns, and the options that lead on; then a
// rush the pilot plays alone, whose record reaches campaign.json.
// Screenshots when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/campaign/campaign_results/campaign_results.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/rush.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/build.hpp"
#include "client/results/results.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/mine_fixture.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/state.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace results = kestrova::client::results;
namespace campaign_results = kestrova::client::campaign_results;
namespace tx = kestrova::engine::text;
using client::AppState;
using client::Lang;

// These builders take plain values, so their wording is checked here without starting the program;
// the fixture below checks the same texts on screen.
TEST(RushResultLines, HeadlinesClocksRecordsAndOptions) {
    EXPECT_EQ(campaign_results::rush_headline(Lang::Pt, 1, 3), "Chefe 1/3 vencido");
    EXPECT_EQ(campaign_results::rush_headline(Lang::En, 2, 3), "Boss 2/3 beaten");
    EXPECT_EQ(campaign_results::rush_headline(Lang::Es, 3, 3), "¡Carrera completa!");
    // The clock counts 60 steps a second and drops the rest: 59 steps are still 0:00, and 215'999
    // steps, a step short of an hour, still read 59:59. The hours part appears from 216'000 steps
    // on, and the minutes are then padded to two digits.
    const struct {
        std::uint64_t steps;
        const char* text;
    } clocks[] = {{0, "0:00"}, {59, "0:00"}, {3599 * 60, "59:59"}, {215'999, "59:59"}, {216'000, "1:00:00"},
                  {216'000 + 61 * 60, "1:01:01"}, {10 * 216'000, "10:00:00"}};
    for (const auto& c : clocks) EXPECT_EQ(campaign_results::rush_clock(c.steps), c.text) << c.steps;

    // With had_best left unset the line falls back on this rush's own time: 7200 / 60 = 120
    // seconds, or 2:00.
    cc::RushSummary first;
    first.total_steps = 7200;
    EXPECT_EQ(campaign_results::rush_record_line(Lang::Pt, first, 1, 1), "Recorde 2:00  ·  Chefes 1  ·  Pessoas 1")
        << "no earlier best: this rush";
    // A new record that beats an earlier one shows both times, with the old best in brackets: 9000
    // / 60 = 150 seconds, or 2:30.
    cc::RushSummary beaten = first;
    beaten.had_best = beaten.new_record = true;
    beaten.best_steps = 9000;
    EXPECT_EQ(campaign_results::rush_record_line(Lang::En, beaten, 3, 2), "Record 2:00  (Best 2:30)  ·  Bosses 3  ·  People 2");
    // The line goes by new_record and does not compare the times itself: total_steps is still
    // 7200, below the best of 9000, yet 2:30 is what it shows.
    cc::RushSummary slower = beaten;
    slower.new_record = false;
    EXPECT_EQ(campaign_results::rush_record_line(Lang::Es, slower, 3, 2), "Récord 2:30  ·  Jefes 3  ·  Personas 2")
        << "the earlier best stands";

    using V = std::vector<std::string>;
    // Each number picks one label and the labels keep the order given: 0 is the next boss, 1
    // continue, 2 leaving the rush and 3 the mine map.
    EXPECT_EQ(campaign_results::rush_option_labels(Lang::Pt, {0, 2}), (V{"Próximo chefe", "Sair da corrida"}));
    EXPECT_EQ(campaign_results::rush_option_labels(Lang::En, {3}), (V{"Mine map"}));
    EXPECT_EQ(campaign_results::rush_option_labels(Lang::Es, {1, 2}), (V{"Continuar", "Salir de la carrera"}));
}

class RushResults : public kestrova::testing::HeadlessProgramTest {
  protected:
    RushResults() {
        no_pictures = true;
        // The name here has to match the last test of this fixture, and the variable is the one
        // that test reads for its folder.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    // The campaign data is shared by the whole process, so the small mine is loaded once for the
    // suite and the usual data is read again afterwards, for tests that run later.
    static void SetUpTestSuite() { (void)core::testing::load_campaign_from(core::testing::mine_dir()); }
    static void TearDownTestSuite() { (void)core::reload_campaign_data(); }
    void SetUp() override {
        // Both prefixes are cleared before the base SetUp runs, so that nothing set in the outer
        // shell is still in place by then.
        for (const char* s : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "CAMPAIGN_PILOT", "RECORD"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        HeadlessProgramTest::SetUp();
        env_.set("KELMIT_SEED", "3");
    }
    cc::Campaign& campaign() { return world().resource_mut<cc::Campaign>().bypass_change_detection(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Slot 0 after an ending, with the given bosses beaten; its rush begins.
    void start_rush(Lang lang, std::initializer_list<const char*> bosses) {
        // The language goes in before the rush starts, so the results that follow are worded in
        // it.
        world().resource_mut<client::settings::Settings>()->lang = lang;
        core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        run.endings.insert(core::Ending::FoolsGold);
        for (const char* b : bosses) run.cleared.insert(b);
        // Only the run in the slot is replaced. The rush records in saves.rush stay, which is how
        // a second rush in the same test meets the first one's best.
        campaign().saves.slots[0] = run;
        cc::start_boss_rush(world(), 0);
        frames(3);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(state(), AppState::InGame);
    }
    // Ends the fight by writing the result straight into the game instead of playing it, then runs
    // two frames so that the program notices the match is over and shows its results. The game
    // must be in a campaign level, because the mode is dereferenced unchecked. The steps are those
    // of this fight alone; the rush adds them up.
    void end_fight(bool won, std::uint32_t steps) {
        auto& level = *core::mode_as<core::LevelState>(game());
        level.outcome = won ? core::kLevelCleared : core::kLevelFailed;
        if (!won) level.lives = 0;
        game().phase = core::Phase::match_over(std::nullopt);
        game().round_steps = steps;
        frames(2);
    }
    // Compares the whole text of an entity, so "Continuar" is not found in a line such as
    // "Continuar usados 1".
    bool shows(const std::string& text) {
        bool found = false;
        world().query<const tx::Text>().each([&](const tx::Text& t) { found = found || t.value == text; });
        return found;
    }
    // Returns the first match, so it points to one certain entity only when the text is unique on
    // screen.
    std::optional<engine::Entity> text_entity(const std::string& text) {
        for (const engine::Entity e : world().query<const tx::Text>().entities())
            if (world().get<tx::Text>(e)->value == text) return e;
        return std::nullopt;
    }
    std::string headline() {
        std::string out;
        world().query<const results::Headline, const tx::Text>().each(
            [&](const results::Headline&, const tx::Text& t) { out = t.value; });
        return out;
    }
    // Takes the option that lies the given number of places below the one selected at first; 0
    // presses Enter alone.
    void confirm(std::size_t option) {
        for (int i = 0; i < 70; ++i) application.update();
        for (std::size_t i = 0; i < option; ++i) {
            // Each arrow tap gets an update of its own, so that several taps are not taken as one
            // key press in a single frame.
            engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::ArrowDown);
            application.update();
        }
        engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::Enter);
        frames(2);
    }
};

TEST_F(RushResults, EachFightLeadsOnAndTheLastShowsTheSummary) {
    start_rush(Lang::Pt, {"chefe-1", "chefe-2a", "chefe-3a"});
    // The time of a lost fight counts towards the total: 600 steps are the 0:10 shown below.
    end_fight(false, 600);
    EXPECT_EQ(headline(), "SEM VIDAS");
    EXPECT_TRUE(shows("Tempo total 0:10"));
    EXPECT_TRUE(shows("Continuar"));
    EXPECT_TRUE(shows("Sair da corrida"));
    EXPECT_FALSE(shows("Mapa da mina"));
    confirm(0);
    EXPECT_EQ(campaign().rush->continues, 1u);
    EXPECT_EQ(state(), AppState::InGame);
    EXPECT_EQ(world().query<const results::ResultsOverlay>().count(), 0u) << "the boss again, in place";

    // 600 lost steps and 1200 won ones make 1800, so the total reads 0:30 while this boss's own
    // time is 0:20.
    end_fight(true, 1200);
    EXPECT_EQ(headline(), "Chefe 1/3 vencido");
    EXPECT_TRUE(shows("Tempo total 0:30"));
    EXPECT_TRUE(shows("Próximo chefe"));
    EXPECT_TRUE(shows("Sair da corrida"));
    EXPECT_EQ(world().query<const campaign_results::ResultsMedal>().count(), 0u) << "a rush fight shows no medals";
    confirm(0);
    EXPECT_EQ(campaign().level_node, "chefe-2a");
    end_fight(true, 1800);
    confirm(0);
    // The total is now 600 + 1200 + 1800 + 216'000 = 219'600 steps, which is 3660 seconds, or
    // 1:01:00.
    end_fight(true, 216'000);

    EXPECT_EQ(headline(), "Corrida completa!");
    EXPECT_TRUE(shows("Tempo total 1:01:00"));
    EXPECT_TRUE(shows("Novo recorde!"));
    EXPECT_TRUE(shows("Recorde 1:01:00  ·  Chefes 3  ·  Pessoas 1"));
    EXPECT_TRUE(shows("Continuar usados 1"));
    EXPECT_TRUE(shows("Chefe a chefe"));
    EXPECT_TRUE(shows("Mapa da mina"));
    EXPECT_FALSE(shows("Próximo chefe"));
    // Three bosses: two in the first column, one in the second.
    const auto a = text_entity("Perfuratriz  0:20");
    // The three bosses share a name in the small mine, so their differing times tell the rows
    // apart. A boss's time covers the winning fight only: 0:20, 0:30 and 1:00:00 add up to
    // 1:00:50, ten seconds short of the total because of the lost attempt.
    const auto b = text_entity("Perfuratriz  0:30");
    const auto c = text_entity("Perfuratriz  1:00:00");
    ASSERT_TRUE(a && b && c);
    // Rows of one column hang from the same parent entity, so comparing parents tells which column
    // each row is in.
    const auto parent = [&](engine::Entity e) { return world().get<engine::ChildOf>(e)->parent; };
    EXPECT_EQ(parent(*a), parent(*b));
    EXPECT_NE(parent(*b), parent(*c));
    confirm(0);
    EXPECT_EQ(state(), AppState::Campaign);
}

// A rush of the drill alone: the summary shows the new record and
// campaign.json keeps it; a slower rush keeps the first.
TEST_F(RushResults, ARushKeepsItsRecordOnDisk) {
    // With a single boss the first win already completes the rush, so the summary must exist as
    // soon as the fight ends.
    const auto play = [&](std::uint32_t steps) {
        start_rush(Lang::En, {"chefe-1"});
        end_fight(true, steps);
        ASSERT_TRUE(campaign().rush_summary);
    };
    play(3000);
    EXPECT_EQ(headline(), "Rush complete!");
    EXPECT_TRUE(shows("New record!"));
    EXPECT_TRUE(shows("Record 0:50  ·  Bosses 1  ·  People 1"));
    // The file is read before an option is chosen, which shows that the record is saved when the
    // rush ends and not when the player leaves the results.
    auto saves = cc::parse_saves(read(file("kestrova", "campaign.json")));
    ASSERT_TRUE(saves) << saves.error();
    ASSERT_TRUE(saves->rush[0].contains("1c1p"));
    EXPECT_EQ(saves->rush[0].at("1c1p"), (core::Record{3000, 0}));
    confirm(0);
    EXPECT_EQ(state(), AppState::Campaign);
    EXPECT_FALSE(campaign().rush) << "the campaign screens drop the rush";

    // 3600 steps are 1:00, slower than the 0:50 already kept.
    play(3600);
    EXPECT_FALSE(campaign().rush_summary->new_record);
    EXPECT_FALSE(shows("New record!"));
    EXPECT_TRUE(shows("Record 0:50  ·  Bosses 1  ·  People 1")) << "the earlier best";
    saves = cc::parse_saves(read(file("kestrova", "campaign.json")));
    ASSERT_TRUE(saves);
    EXPECT_EQ(saves->rush[0].at("1c1p"), (core::Record{3000, 0}));
}

TEST_F(RushResults, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    std::filesystem::create_directories(folder);
    const auto shot = [&](const std::string& name) {
        // The results get 40 frames to settle before the picture, and two more pass after it,
        // before the caller moves on to another screen.
        frames(40);
        engine::render::screenshot(world(), (std::filesystem::path(folder) / (name + ".png")).string());
        frames(2);
    };
    for (const auto& [lang, code] : {std::pair{Lang::Pt, "pt"}, std::pair{Lang::En, "en"}, std::pair{Lang::Es, "es"}}) {
        // Every language starts from the same earlier best of 17'400 steps, or 4:50. The fights
        // below take 40 + 75 + 62 + 95 = 272 seconds, or 4:32, so each rush is a new record with
        // an old one to show. Without the reset the second language would meet the 4:32 of the
        // first.
        campaign().saves.rush[0].clear();
        campaign().saves.rush[0]["3c1p"] = core::Record{4 * 3600 + 50 * 60, 0};
        start_rush(lang, {"chefe-1", "chefe-2a", "chefe-3a"});
        // Each fight opens with the boss's card; the results come after it.
        run_steps(150);
        end_fight(false, 40 * 60);
        shot(std::string("rush-results-lost-") + code);
        confirm(0);
        run_steps(150);
        end_fight(true, 75 * 60);
        shot(std::string("rush-results-next-") + code);
        confirm(0);
        run_steps(150);
        end_fight(true, 62 * 60);
        confirm(0);
        run_steps(150);
        end_fight(true, 95 * 60);
        shot(std::string("rush-results-complete-") + code);
        confirm(0);
    }
}

}  // namespace

/*
 * Sets named switches, has the capture plan read from them and compares its parts: the shot to
 * take, the match setup, the map panel and the menu page. Cases mainly go through the fixture's
 * plan(), which clears the listed switches, sets the master switch, then the case's own, and reads
 * the plan afresh. The parsers for screens, moments, enemy states and film frame names are called
 * directly, with no switch involved. The switches are shared state, so a case that sets them by
 * hand must first clear what an earlier call left behind.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "client/autoshot/autoshot.hpp"
#include "core/game/rules.hpp"
#include "support/scoped_switches.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace core = kestrova::core;
using kestrova::client::menu::MenuPage;

// Every switch the plan reads, cleared, then the case's own set.
class CapturePlanTest : public ::testing::Test {
  protected:
    void SetUp() override { clear(); }
    void clear() {
        // A switch the plan reads has to stand in this list: one left out would keep its outside
        // value and could change a default that a test expects. The two KESTROVA_ names are here
        // because tests below set them.
        for (const char* n :
             {"KELMIT_AUTOSHOT",         "KELMIT_AUTOSHOT_TICK",      "KELMIT_AUTOSHOT_SCREEN",
              "KELMIT_AUTOSHOT_RESULTS", "KELMIT_AUTOSHOT_MENU",      "KELMIT_AUTOSHOT_ONLINESEAT",
              "KELMIT_AUTOSHOT_FILM",    "KELMIT_AUTOSHOT_MODE",      "KELMIT_AUTOSHOT_SLOTS",
              "KELMIT_AUTOSHOT_TEAMS",   "KELMIT_AUTOSHOT_MAP",       "KELMIT_AUTOSHOT_HUMANS",
              "KELMIT_AUTOSHOT_BOTS",    "KELMIT_AUTOSHOT_COMMUNITY", "KELMIT_AUTOSHOT_ROW",
              "KELMIT_AUTOSHOT_CAPTURE", "KELMIT_AUTOSHOT_PAUSE",     "KELMIT_AUTOSHOT_WHEN",
              "KELMIT_AUTOSHOT_MEMBERS", "KELMIT_AUTOSHOT_DELAY",     "KELMIT_AUTOSHOT_ITEMS",
              "KELMIT_AUTOSHOT_LINGER",  "KESTROVA_AUTOSHOT",         "KESTROVA_AUTOSHOT_TICK"})
            env_.unset(n);
    }
    // Only these switches set, beside the master switch.
    autoshot::CapturePlan plan(const std::vector<std::pair<const char*, const char*>>& switches) {
        // Tests call plan() several times in one body, so the switches of the previous call have
        // to go first.
        clear();
        // Set before the case's own pairs, so a case could still replace the master value by
        // naming it.
        env_.set("KELMIT_AUTOSHOT", "shot.png");
        for (const auto& [name, value] : switches) env_.set(name, value);
        auto p = autoshot::read_capture_plan();
        EXPECT_TRUE(p.has_value());
        // EXPECT_TRUE doesn't stop the function, and ASSERT_TRUE can't be used in one that returns
        // a value. The default plan keeps a missing one from being dereferenced; the test has
        // failed by then.
        return p ? std::move(*p) : autoshot::CapturePlan{};
    }
    kestrova::testing::ScopedSwitches env_;
};

TEST_F(CapturePlanTest, NoMasterSwitchNoPlanWhateverElseIsSet) {
    env_.set("KELMIT_AUTOSHOT_SCREEN", "options");
    env_.set("KESTROVA_AUTOSHOT", "shot.png");  // read under its KELMIT_ name only
    EXPECT_FALSE(autoshot::read_capture_plan().has_value());
    // The master switch is now set, but the byte 0xff can't occur in UTF-8, so the plan is refused
    // just as if the switch were missing.
    env_.set("KELMIT_AUTOSHOT", "\xff.png");  // not UTF-8: absent
    EXPECT_FALSE(autoshot::read_capture_plan().has_value());
}

TEST_F(CapturePlanTest, NumbersTakeTheirDefaultWhenTheyDoNotParse) {
    struct Row {
        const char* value;
        std::uint32_t tick;
    };
    // A leading plus is accepted and the range is that of 32 unsigned bits: 4294967295 passes, and
    // one more falls back to the default of 400 instead of wrapping to 0. A minus sign, a leading
    // space, a lone plus and an empty value fall back as well.
    for (const Row& r :
         {Row{"+15", 15}, Row{"0", 0}, Row{"4294967295", 4294967295u}, Row{"-5", 400}, Row{"", 400},
          Row{"abc", 400}, Row{"4294967296", 400}, Row{" 7", 400}, Row{"+", 400}})
        EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_TICK", r.value}}).shot.tick, r.tick) << '"' << r.value << '"';
    // The last row left KELMIT_AUTOSHOT_TICK at "+", which gives 400 by itself. Without this the
    // next check would no longer show that the KESTROVA_ tick is ignored.
    clear();
    env_.set("KESTROVA_AUTOSHOT_TICK", "9");
    env_.set("KELMIT_AUTOSHOT", "shot.png");
    EXPECT_EQ(autoshot::read_capture_plan()->shot.tick, 400u) << "the KESTROVA_ form is not read";
    // One plan covers three outcomes: "x" falls back to the default delay of 5, "+0" is a real
    // zero rather than a missing value, and "3" is taken as it stands.
    const auto p = plan(
        {{"KELMIT_AUTOSHOT_DELAY", "x"}, {"KELMIT_AUTOSHOT_LINGER", "+0"}, {"KELMIT_AUTOSHOT_MEMBERS", "3"}});
    EXPECT_EQ(p.shot.delay, 5u);
    EXPECT_EQ(p.shot.linger, 0u);
    EXPECT_EQ(p.shot.members, 3u);
}

TEST_F(CapturePlanTest, ScreenValuesChooseTheirPage) {
    struct Row {
        const char* screen;
        // Empty when the text names no menu page, which the caller can tell apart from a page with
        // number 0.
        std::optional<autoshot::ScreenPage> page;
    };
    // The number after "player" is held to 1 to 4 and then counted from zero: player0 and player1
    // give 0, player+3 gives 2, player9 gives 3. With no digits or a minus sign there is no page.
    // Names must match in case, and "results" is no menu page.
    const Row rows[] = {
        {"options", autoshot::ScreenPage{MenuPage::Options, 0}},
        {"newmatch", autoshot::ScreenPage{MenuPage::NewMatch, 0}},
        {"items", autoshot::ScreenPage{MenuPage::Rules, 0}},
        {"joinlobby", autoshot::ScreenPage{MenuPage::Players, 0}},
        {"privatelobby", autoshot::ScreenPage{MenuPage::Room, 0}},
        {"soundtest", autoshot::ScreenPage{MenuPage::SoundTest, 0}},
        {"player0", autoshot::ScreenPage{MenuPage::PlayerControls, 0}},
        {"player1", autoshot::ScreenPage{MenuPage::PlayerControls, 0}},
        {"player+3", autoshot::ScreenPage{MenuPage::PlayerControls, 2}},
        {"player9", autoshot::ScreenPage{MenuPage::PlayerControls, 3}},
        {"player", std::nullopt},
        {"player+", std::nullopt},
        {"player-1", std::nullopt},
        {"Options", std::nullopt},
        {"results", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(autoshot::screen_page(r.screen), r.page) << r.screen;
}

TEST_F(CapturePlanTest, ResultsAreAMenuCaptureOnlyWithTheMenuSwitch) {
    // The menu switch counts by being set; its value here is empty.
    const auto menu = plan({{"KELMIT_AUTOSHOT_SCREEN", "results"}, {"KELMIT_AUTOSHOT_MENU", ""}});
    EXPECT_TRUE(menu.shot.in_menu);
    EXPECT_TRUE(menu.shot.show_results);

    // Without the menu switch the same screen is reached through a match, so the plan shortens it
    // to 60 seconds and a single win.
    const auto match = plan({{"KELMIT_AUTOSHOT_SCREEN", "results"}});
    EXPECT_FALSE(match.shot.in_menu);
    EXPECT_TRUE(match.shot.show_results);
    const core::Rules& rules = match.setup.rules.at(core::Mode::Classic);
    EXPECT_EQ(rules.time_secs, 60);
    EXPECT_EQ(rules.wins_to_match, 1);

    // A screen that is a menu page makes a menu capture by itself, without the menu switch, and
    // leaves the match rules untouched.
    EXPECT_TRUE(plan({{"KELMIT_AUTOSHOT_SCREEN", "options"}}).shot.in_menu);
    EXPECT_TRUE(plan({{"KELMIT_AUTOSHOT_SCREEN", "options"}}).setup.rules.empty());
    // The online view is 1 together with the rankresult screen and 0 without it.
    EXPECT_EQ(
        plan({{"KELMIT_AUTOSHOT_SCREEN", "rankresult"}, {"KELMIT_AUTOSHOT_ONLINESEAT", ""}}).shot.online_view,
        1);
    EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_ONLINESEAT", ""}}).shot.online_view, 0);
}

TEST_F(CapturePlanTest, PeopleAndBots) {
    struct Row {
        bool menu;
        const char* humans;  // null: not set
        const char* bots;
        std::uint8_t want_humans, want_bots;
    };
    // In the menu, people default to 1 and are held to 1 to 4; bots default to the seats left over
    // and can't exceed them. One person alone keeps at least one bot, so "1" with "0" gives 1 and
    // 1, while "9" with "9" gives 4 and 0. In a match, people default to 0 and the bots fill the
    // four seats: "2" with "0" still gives 2 and 2.
    const Row rows[] = {
        {true, nullptr, nullptr, 1, 3},  {true, "1", "0", 1, 1},      {true, "3", nullptr, 3, 1},
        {true, "0", nullptr, 1, 3},      {true, "9", "9", 4, 0},      {true, "abc", "2", 1, 2},
        {false, nullptr, nullptr, 0, 4}, {false, "9", nullptr, 4, 0}, {false, "2", "0", 2, 2},
        {false, "x", nullptr, 0, 4},
    };
    for (const Row& r : rows) {
        std::vector<std::pair<const char*, const char*>> switches;
        // A null leaves the switch unset, which is a different case from setting it to an empty
        // value.
        if (r.humans) switches.emplace_back("KELMIT_AUTOSHOT_HUMANS", r.humans);
        if (r.bots) switches.emplace_back("KELMIT_AUTOSHOT_BOTS", r.bots);
        if (r.menu) switches.emplace_back("KELMIT_AUTOSHOT_MENU", "");
        const auto p = plan(switches);
        // Widened to int so that a failure prints plain numbers and not characters.
        EXPECT_EQ(int{p.setup.humans}, int{r.want_humans}) << r.menu << ' ' << (r.humans ? r.humans : "-");
        EXPECT_EQ(int{p.setup.bots}, int{r.want_bots}) << r.menu << ' ' << (r.humans ? r.humans : "-");
    }
}

TEST_F(CapturePlanTest, ModesRulesAndMaps) {
    EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_MODE", "paint"}}).setup.mode, core::Mode::Paint);
    EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_MODE", "battle_royale"}}).setup.mode, core::Mode::BattleRoyale);
    // Mode names must match in case; an unknown one falls back to Classic.
    EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_MODE", "Paint"}}).setup.mode, core::Mode::Classic);

    // The rules are filed under the chosen mode, so the lookups below would find nothing if the
    // mode name "br" weren't understood. 999 slots are cut to 255 rather than refused.
    const auto rules = plan(
        {{"KELMIT_AUTOSHOT_MODE", "br"}, {"KELMIT_AUTOSHOT_SLOTS", "999"}, {"KELMIT_AUTOSHOT_TEAMS", "+2"}});
    EXPECT_EQ(rules.setup.rules.at(core::Mode::BattleRoyale).slots, 255);
    EXPECT_EQ(rules.setup.rules.at(core::Mode::BattleRoyale).team_size, 2);

    // Unlike the numbers, the map value is read without regard to surrounding spaces or case.
    const auto random = plan({{"KELMIT_AUTOSHOT_MAP", " RANDOM "}});
    EXPECT_TRUE(std::holds_alternative<core::map_choice::Random>(random.setup.maps.at(core::Mode::Classic)));
    EXPECT_FALSE(random.map_panel);

    // "1" asks for the panel alone: no warning, and no map chosen in the setup.
    const auto panel = plan({{"KELMIT_AUTOSHOT_MAP", "1"}});
    EXPECT_TRUE(panel.map_panel);
    EXPECT_FALSE(panel.map_warning);
    EXPECT_TRUE(panel.setup.maps.empty());

    // An unknown key still opens the panel, but with a warning that repeats the value, so the
    // whole text is compared.
    const auto wrong = plan({{"KELMIT_AUTOSHOT_MAP", "x"}});
    EXPECT_TRUE(wrong.map_panel);
    EXPECT_EQ(wrong.map_warning, "KELMIT_AUTOSHOT_MAP=x não é um mapa (use uma chave como paiol, ou random)");

    // In Battle Royale the key paiol ends up as the same map that galeria gives. The last check
    // shows that the two keys differ in Classic, so the equality isn't there merely because both
    // keys mean one map.
    const auto royale = plan({{"KELMIT_AUTOSHOT_MODE", "br"}, {"KELMIT_AUTOSHOT_MAP", "paiol"}});
    const auto paiol = plan({{"KELMIT_AUTOSHOT_MAP", "paiol"}});
    const auto galeria = plan({{"KELMIT_AUTOSHOT_MAP", "galeria"}});
    EXPECT_EQ(royale.setup.maps.at(core::Mode::BattleRoyale), galeria.setup.maps.at(core::Mode::Classic));
    EXPECT_NE(paiol.setup.maps.at(core::Mode::Classic), galeria.setup.maps.at(core::Mode::Classic));
}

TEST_F(CapturePlanTest, FilmAndPageSwitches) {
    // Zero is a film value of its own; a value that doesn't parse leaves the film unset instead of
    // giving it a default.
    EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_FILM", "0"}}).shot.film, 0u);
    EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_FILM", "+300"}}).shot.film, 300u);
    EXPECT_EQ(plan({{"KELMIT_AUTOSHOT_FILM", "abc"}}).shot.film, std::nullopt);

    const auto page = plan({{"KELMIT_AUTOSHOT_SCREEN", "player2"},
                            {"KELMIT_AUTOSHOT_ROW", "4"},
                            {"KELMIT_AUTOSHOT_CAPTURE", ""}});
    EXPECT_EQ(page.row, 4u);
    EXPECT_TRUE(page.bind_capture);
    // The row and the key capture belong to a menu page. With no screen named, both are dropped
    // although their switches are set.
    const auto no_page = plan({{"KELMIT_AUTOSHOT_ROW", "4"}, {"KELMIT_AUTOSHOT_CAPTURE", ""}});
    EXPECT_FALSE(no_page.row);
    EXPECT_FALSE(no_page.bind_capture);
}

TEST_F(CapturePlanTest, Moments) {
    struct Row {
        const char* when;
        // The code says which kind of moment was read, 255 standing for none. The arg is the small
        // number stored beside it, which can differ from num.
        std::uint8_t code, arg;
        std::int32_t num, y;
        const char* name;
    };
    // A boss without a number gets 1. With ":0" num stays 0 but arg is raised to 1; 300 doesn't
    // fit and refuses the whole text. A foe needs a known state after its name, and its number
    // lands in both arg and num: charge is 2, birth 31. "at" needs two numbers within 32 bits, the
    // first going to num and the second to y.
    const Row rows[] = {
        {"collapse", 0, 0, 0, 0, ""},
        {"split", 38, 0, 0, 0, ""},
        {"boss:X", 39, 1, 1, 0, "X"},
        {"boss:X:0", 39, 1, 0, 0, "X"},
        {"boss:X:+7", 39, 7, 7, 0, "X"},
        {"boss:X:300", 255, 0, 0, 0, ""},
        {"boss:", 255, 0, 0, 0, ""},
        {"foe:rato:charge", 35, 2, 2, 0, "rato"},
        {"foe:rato:birth", 35, 31, 31, 0, "rato"},
        {"foe:rato:run", 255, 0, 0, 0, ""},
        {"foe:rato", 255, 0, 0, 0, ""},
        {"at:-3,7", 14, 0, -3, 7, ""},
        {"at:3", 255, 0, 0, 0, ""},
        {"at:3,y", 255, 0, 0, 0, ""},
        {"at:3,99999999999", 255, 0, 0, 0, ""},
        {"timeup", 255, 0, 0, 0, ""},
        {"Collapse", 255, 0, 0, 0, ""},
        {"", 255, 0, 0, 0, ""},
    };
    for (const Row& r : rows) {
        const autoshot::Moment m = autoshot::parse_moment(r.when);
        EXPECT_EQ(int{m.code}, int{r.code}) << r.when;
        EXPECT_EQ(int{m.arg}, int{r.arg}) << r.when;
        EXPECT_EQ(m.num, r.num) << r.when;
        EXPECT_EQ(m.y, r.y) << r.when;
        EXPECT_EQ(m.name, r.name) << r.when;
    }
    // Walk is state 0, so an unknown name can't be reported as 0 and gives 255.
    EXPECT_EQ(autoshot::enemy_state_by_name("walk"), 0);
    EXPECT_EQ(autoshot::enemy_state_by_name("growl"), 30);
    EXPECT_EQ(autoshot::enemy_state_by_name("Walk"), 255);

    // The flags are read apart from the moment.
    const auto timeup = plan({{"KELMIT_AUTOSHOT_WHEN", "timeup"}});
    // "timeup" is no moment to the parser, as its row above shows, yet it raises a flag of its own
    // and leaves the moment at kNoMoment.
    EXPECT_TRUE(timeup.shot.when_timeup);
    EXPECT_FALSE(timeup.shot.when_explosion || timeup.shot.when_roller || timeup.shot.when_respawn ||
                 timeup.shot.when_countdown);
    EXPECT_EQ(timeup.shot.moment, autoshot::kNoMoment);
    // The parsed parts are carried into the shot: code, name and number.
    const auto boss = plan({{"KELMIT_AUTOSHOT_WHEN", "boss:Gorgo:2"}});
    EXPECT_EQ(boss.shot.moment, autoshot::kMomentBoss);
    EXPECT_EQ(boss.shot.moment_name, "Gorgo");
    EXPECT_EQ(boss.shot.moment_num, 2);
}

// Five digits are a minimum width: 12 is padded to 00012, while 100000 and the largest 32-bit
// number are written in full and never cut.
TEST(CaptureFilm, FrameNamesHaveAtLeastFiveDigits) {
    EXPECT_EQ(autoshot::film_frame_name(0), "00000.png");
    EXPECT_EQ(autoshot::film_frame_name(12), "00012.png");
    EXPECT_EQ(autoshot::film_frame_name(100000), "100000.png");
    EXPECT_EQ(autoshot::film_frame_name(4294967295u), "4294967295.png");
}

}  // namespace

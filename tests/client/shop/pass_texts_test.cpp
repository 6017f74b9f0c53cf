// The season pass's words and numbers: missions in the three languages,
// the pass rows' labels and values, the window of levels, the head's XP
// and day lines, and the shared progress bar.
#include <gtest/gtest.h>

#include "client/account_pages/league_widgets.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/pass_texts.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop_screen/pass_header.hpp"
#include "client/ui/text.hpp"
#include "client/ui/widget_test_support.hpp"

namespace {

namespace client = kestrova::client;
namespace protocol = kestrova::protocol;
namespace shop = client::shop;
using client::Lang;
using shop::ShopRowKind;
namespace goal = protocol::mission_goal;

// The singular belongs to a goal of exactly 1, so 0 takes the plural as 2 does: "Play 0 ranked
// matches".
TEST(PassMissionText, SingularAtOneAndEachLanguagesOrder) {
    struct Case {
        protocol::MissionGoal mission;
        std::uint16_t goal;
        const char *pt, *en, *es;
    };
    const Case cases[] = {
        {goal::Play{}, 1, "Jogue 1 partida ranqueada", "Play 1 ranked match", "Juega 1 partida clasificatoria"},
        {goal::Play{}, 2, "Jogue 2 partidas ranqueadas", "Play 2 ranked matches", "Juega 2 partidas clasificatorias"},
        {goal::Play{}, 0, "Jogue 0 partidas ranqueadas", "Play 0 ranked matches", "Juega 0 partidas clasificatorias"},
        {goal::Win{}, 1, "Vença 1 partida", "Win 1 match", "Gana 1 partida"},
        {goal::Top3{}, 2, "Termine 2 partidas entre os 3 primeiros", "Finish 2 matches in the top 3",
         "Termina 2 partidas entre los 3 primeros"},
        {goal::Kills{}, 1, "Elimine 1 mineiro", "Eliminate 1 miner", "Elimina a 1 minero"},
        {goal::Kills{}, 10, "Elimine 10 mineiros", "Eliminate 10 miners", "Elimina a 10 mineros"},
        {goal::PlayMode{kestrova::core::Mode::BattleRoyale}, 3, "Jogue 3 partidas de Battle Royale",
         "Play 3 Battle Royale matches", "Juega 3 partidas de Battle Royale"},
        {goal::PlayMode{kestrova::core::Mode::GoldRush}, 1, "Jogue 1 partida de Garimpo", "Play 1 Gold Rush match",
         "Juega 1 partida de Fiebre del oro"},
    };
    // The three texts are built from the same mission and goal, so a wrong word order in one
    // language fails by itself and leaves the other two checked.
    for (const Case& c : cases) {
        EXPECT_EQ(shop::pass_mission_text(Lang::Pt, c.mission, c.goal), c.pt);
        EXPECT_EQ(shop::pass_mission_text(Lang::En, c.mission, c.goal), c.en);
        EXPECT_EQ(shop::pass_mission_text(Lang::Es, c.mission, c.goal), c.es);
    }
}

// The braces fill MissionView by position, so this order of arguments has to follow the order of
// its fields.
protocol::MissionView mission(protocol::MissionPeriod period, std::uint8_t slot, protocol::MissionGoal g,
                              std::uint16_t goal, std::uint16_t progress, bool done = false) {
    return {period, slot, g, goal, progress, done};
}

TEST(PassRowText, MissionsInOrderBuyingAndTheToggle) {
    client::online_menu::OnlineUi ui;
    // The lambda holds ui by reference: a change to ui made between two calls shows in the next
    // row it builds.
    auto row = [&](ShopRowKind k, std::uint8_t arg = 0) { return shop::pass_row_text(k, arg, Lang::En, ui); };
    // Without a view there is no mission to name, so the row is empty, while the toggle and the
    // buy row still have their texts.
    EXPECT_EQ(row(ShopRowKind::PassMission), (shop::ShopRowText{}));
    EXPECT_EQ(row(ShopRowKind::PassPastToggle).label, "Earlier levels (0)");
    EXPECT_EQ(row(ShopRowKind::PassBuy).value, "500");
    ui.shop_ui.pass.confirm = true;
    EXPECT_EQ(row(ShopRowKind::PassBuy).value, "Buy for 500 diamonds?");
    EXPECT_EQ(shop::pass_row_text(ShopRowKind::PassBuy, 0, Lang::Es, ui).value, "¿Comprar por 500 diamantes?");
    // buying holds a request id. confirm is still true from above, so this also shows that a
    // purchase under way wins over the armed question.
    ui.shop_ui.pass.buying = 7;
    EXPECT_EQ(row(ShopRowKind::PassBuy).value, "\u2026");

    protocol::PassView v;
    v.season = 2;
    v.level = 7;
    // Weekly first in the list, daily slots out of order: sorted daily first.
    v.missions = {mission(protocol::MissionPeriod::Weekly, 0, goal::Kills{}, 50, 12),
                  mission(protocol::MissionPeriod::Daily, 1, goal::Win{}, 1, 1, true),
                  mission(protocol::MissionPeriod::Daily, 0, goal::Play{}, 3, 5)};
    // This stores a copy of v, so later changes to the view have to go through ui.
    ui.shop_ui.pass.view = v;
    // The argument counts in the sorted list: 0 is the daily mission in slot 0, third in the
    // vector. Its progress of 5 is cut to the goal of 3, and since done is false it still shows
    // the XP, not "Done".
    EXPECT_EQ(row(ShopRowKind::PassMission, 0), (shop::ShopRowText{"Play 3 ranked matches", "3/3 · +250 XP"}));
    EXPECT_EQ(row(ShopRowKind::PassMission, 1), (shop::ShopRowText{"Win 1 match", "Done"}));
    EXPECT_EQ(row(ShopRowKind::PassMission, 2).value, "12/50 · +1500 XP");
    // Three missions were given, so index 3 is past the end and yields an empty row.
    EXPECT_EQ(row(ShopRowKind::PassMission, 3), (shop::ShopRowText{}));
    // At level 7 the last tier reached is level 6. The tiers before it are 1, 2, 3, 4 and 5, hence
    // the count of 5.
    EXPECT_EQ(row(ShopRowKind::PassPastToggle), (shop::ShopRowText{"Earlier levels (5)", "Show"}));
    ui.shop_ui.pass.show_past = true;
    EXPECT_EQ(shop::pass_row_text(ShopRowKind::PassPastToggle, 0, Lang::Pt, ui),
              (shop::ShopRowText{"Níveis anteriores (5)", "Ocultar"}));
    ui.shop_ui.pass.view->season = 3;
    // The level is still 7, but the count falls to 0 once the view's season is no longer 2.
    EXPECT_EQ(row(ShopRowKind::PassPastToggle).label, "Earlier levels (0)");
    // For a tier row the argument is the level itself, not a place in the list.
    EXPECT_EQ(row(ShopRowKind::PassTier, 12), (shop::ShopRowText{"Lv 12"}));
    EXPECT_EQ(shop::pass_row_text(ShopRowKind::PassTier, 4, Lang::Es, ui).label, "Nv 4");
    EXPECT_EQ(row(ShopRowKind::Exchange), (shop::ShopRowText{}));
}

TEST(PassTiers, TheSeasonsTracksAndTheWindowFromTheLastLevelReached) {
    ASSERT_EQ(shop::PASS_FREE_TRACK.size(), 17u);
    ASSERT_EQ(shop::PASS_PAID_TRACK.size(), 25u);
    EXPECT_EQ(shop::PASS_FREE_TRACK[9].key, "vagalume");
    EXPECT_EQ(shop::PASS_PAID_TRACK.back().key, "rei_kelmita");
    // The two tracks hold 17 and 25 entries, 42 in all, yet they give 31 levels: a level that both
    // tracks use is listed once, in rising order.
    const auto levels = shop::pass_tier_levels(shop::pass_tracks());
    const std::vector<std::uint8_t> all{1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 15, 16, 18, 20, 22, 24,
                                        25, 26, 28, 30, 32, 33, 35, 36, 38, 40, 42, 44, 45, 48, 50};
    EXPECT_EQ(levels, all);
    struct Case {
        std::uint8_t level;
        bool past;
        std::size_t start;
        std::uint8_t first;
    };
    // The window opens at the last tier at or below the level. Level 7 falls between tiers 6 and 8
    // and starts at 6, index 5; level 12 is a tier itself, index 8; level 0 has reached none and
    // starts at the front. With past set, the start is 0 whatever the level.
    for (const Case& c : {Case{0, false, 0, 1}, Case{1, false, 0, 1}, Case{7, false, 5, 6}, Case{12, false, 8, 12},
                          Case{50, false, 30, 50}, Case{12, true, 0, 1}, Case{50, true, 0, 1}}) {
        const auto w = shop::pass_tiers_window(shop::pass_tracks(), c.level, c.past);
        EXPECT_EQ(w.start, c.start) << int(c.level);
        // This has to be an assertion that stops the test, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(w.levels.empty());
        EXPECT_EQ(w.levels.front(), c.first) << int(c.level);
        // The skipped tiers and the shown ones add up to the whole list, so the window cuts at the
        // front and runs on to the last level.
        EXPECT_EQ(w.levels.size() + w.start, all.size());
    }
}

TEST(PassHeaderLines, TheLevelsBarTheTopAndTheDaysCap) {
    protocol::PassView v;
    v.level = 12;
    // The XP is a running total with 1000 to a level: 12340 - 12 * 1000 leaves 340, which is 0.34
    // of the bar.
    v.xp = 12340;
    EXPECT_FLOAT_EQ(shop::level_fraction(v), 0.34f);
    EXPECT_EQ(shop::level_progress_text(Lang::En, v), "340/1000 XP");
    v.level = 50;
    // By the same sum this would be 100 of 1000, but at level 50 the bar is full and the numbers
    // give way to words.
    v.xp = 50100;
    EXPECT_FLOAT_EQ(shop::level_fraction(v), 1.0f);
    EXPECT_EQ(shop::level_progress_text(Lang::En, v), "Max level");
    EXPECT_EQ(shop::level_progress_text(Lang::Pt, v), "Nível máximo");
    // The amount shown is cut at the cap, 1200 to 1000, and the cap counts as reached from there;
    // 999 is still below it.
    EXPECT_EQ(shop::day_xp_text(Lang::En, 1200), "Today: 1000/1000 match XP");
    EXPECT_TRUE(shop::day_cap_reached(1200));
    EXPECT_EQ(shop::day_xp_text(Lang::Pt, 999), "Hoje: 999/1000 XP de partidas");
    EXPECT_FALSE(shop::day_cap_reached(999));
}

class PassWidgets : public widget_test::WidgetWorld {};

TEST_F(PassWidgets, TheProgressBarClampsItsFill) {
    // The first element names std::pair and settles the type for the other two.
    for (const auto& [fraction, percent] : {std::pair{-0.5f, 0.0f}, {1.7f, 100.0f}, {0.34f, 34.0f}}) {
        const auto root = build([&](kestrova::engine::ChildSpawner& p) {
            client::account_pages::spawn_progress_bar(p, 150, 5, fraction, {1, 0.8f, 0.3f, 1});
        });
        // The bar is two nested nodes: a track with the size in pixels, and inside it the fill,
        // whose width is a share of the track.
        const auto track = only_child(root);
        EXPECT_EQ(widget_test::px(node(track).width), 150);
        EXPECT_EQ(widget_test::px(node(track).height), 5);
        const auto fill = only_child(track);
        EXPECT_FLOAT_EQ(node(fill).width.value, percent);
        // The number alone could not tell 34 percent from 34 pixels, so the unit is checked too.
        EXPECT_EQ(node(fill).width.kind, kestrova::engine::ui::Val::Kind::Percent);
    }
}

TEST_F(PassWidgets, TheHeadSaysWhyNoPassIsShownOrShowsSeasonTwos) {
    client::online_menu::OnlineUi ui;
    // The header is built afresh in each call, so it reflects the flags as they stand at that
    // moment.
    auto head = [&](bool show = true) {
        return texts(build([&](kestrova::engine::ChildSpawner& p) {
            client::shop_screen::spawn_pass_header(p, assets, Lang::En, ui, show, 280, false);
        }));
    };
    // Nothing has been asked or answered yet, and that already reads as loading.
    EXPECT_EQ(head(), std::vector<std::string>{"Loading the pass…"});
    EXPECT_TRUE(head(false).empty());
    ui.shop_ui.pass.failed = true;
    EXPECT_EQ(head(), std::vector<std::string>{"Couldn't load the pass. Try again in a moment"});
    // failed is still true here, so a season without a pass takes precedence over a failed load.
    ui.shop_ui.pass.unavailable = true;
    EXPECT_EQ(head(), (std::vector<std::string>{"This season has no pass",
                                                "The pass comes with the Ranked season. When there is one, it shows up here"}));
    protocol::PassView v;
    v.season = 3;
    // Both flags remain set, and the view wins over them.
    ui.shop_ui.pass.view = v;
    EXPECT_EQ(head(), std::vector<std::string>{"This pass is from a newer version of the game. Update to see it"});
    v.season = 2;
    v.level = 12;
    v.xp = 12340;
    v.day_xp = 1200;
    // The view has to be assigned again, as the earlier assignment copied v before its season,
    // level and XP changed.
    ui.shop_ui.pass.view = v;
    EXPECT_EQ(head(), (std::vector<std::string>{"Level 12 · 12340 XP", "340/1000 XP", "Free track only",
                                                "Today: 1000/1000 match XP",
                                                "Only Ranked gives XP. Missions don't count toward the daily cap"}));
    ui.shop_ui.pass.view->premium = true;
    // The third text is the track line, which read "Free track only" before premium was set.
    EXPECT_EQ(head()[2], "Paid track on");
}

}  // namespace

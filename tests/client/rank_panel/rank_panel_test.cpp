// The rank panel: its words from the outcome (the points, the league line
// and move, the place, the held drop, the abandon notices, the coins), the
// pass column's texts and reward lines, the content built under a bare root,
// when the refresh rebuilds it, and the pop and sparks.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/assets/assets.hpp"
#include "client/net/net.hpp"
#include "client/rank_panel/rank_panel.hpp"
#include "client/rank_panel/texts.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/ui/text.hpp"
#include "client/ui/widget_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace kestrova::client::rank_panel {
namespace {

namespace sm = protocol::server_msg;
namespace eui = engine::ui;

// Sets the points and a first place of two, and leaves the other fields at their defaults. A test
// adds just the coins, protection or abandons it looks at.
sm::RankedResult result(std::int32_t before, std::int32_t after) {
    sm::RankedResult r;
    r.points_before = before;
    r.points_after = after;
    r.position = 1;
    r.humans = 2;
    return r;
}

TEST(RankPanelTexts, PointsLeagueLineAndMove) {
    struct Case {
        std::int32_t before, after;
        // The place on the board, which shows in the line as #4. The rows without one carry no
        // number.
        std::optional<std::uint32_t> board;
        std::string difference, line;
        std::optional<std::string> change;
    };
    const Case cases[] = {
        {1290, 1310, std::nullopt, "(+20)", "Gold II · 10/100", "Moved up to Gold II!"},
        {1780, 1800, 4, "(+20)", "Black Diamond #4 · 1800", "Moved up to Black Diamond!"},
        {1810, 1799, std::nullopt, "(-11)", "Diamond III · 99/100", "Dropped to Diamond III"},
        {410, 430, std::nullopt, "(+20)", "Copper II · 30/100", std::nullopt},
        {905, 900, std::nullopt, "(-5)", "Silver I · 0/100", std::nullopt},
        {5, -5, std::nullopt, "(-10)", "Gravel I · 0/100", std::nullopt},
        {300, 300, std::nullopt, "(0)", "Copper I · 0/100", std::nullopt},
    };
    for (const Case& c : cases) {
        // The difference and the move need both values, the league line just the points after. A
        // move compares the leagues on either side, so 410 to 430 gains points and still gives no
        // text.
        EXPECT_EQ(difference_text(c.before, c.after), c.difference) << c.before << " » " << c.after;
        EXPECT_EQ(outcome_league_line(Lang::En, c.after, c.board), c.line) << c.after;
        EXPECT_EQ(league_change_text(Lang::En, c.before, c.after), c.change) << c.before << " » " << c.after;
    }
    EXPECT_EQ(league_change_text(Lang::Pt, 1290, 1310), "Subiu para Ouro II!");
}

TEST(RankPanelTexts, PlacesNoticesAndCoins) {
    // The ending follows the last digit, except that 11, 12 and 13 take th. 21 is therefore 21st,
    // while 111 is 111th, since its last two digits are 11.
    for (const auto& [place, want] : {std::pair{1u, "1st of 30"}, {2u, "2nd of 30"}, {3u, "3rd of 30"}, {4u, "4th of 30"},
                                      {11u, "11th of 30"}, {12u, "12th of 30"}, {13u, "13th of 30"}, {21u, "21st of 30"},
                                      {22u, "22nd of 30"}, {23u, "23rd of 30"}, {111u, "111th of 30"}})
        EXPECT_EQ(placement_text(Lang::En, place, 30), want);
    EXPECT_EQ(placement_text(Lang::Pt, 3, 8), "3º de 8");
    // The gate text names the league whose floor held, found from the points: 900 is where Silver
    // starts. The shield text names no league.
    EXPECT_EQ(protection_text(Lang::En, sm::kGate, 900), "The Silver gate held your fall");
    EXPECT_EQ(protection_text(Lang::Es, sm::kShield, 900), "El escudo frenó tu caída");
    // No abandon gives no text and the first gives a warning alone. The second tells of the block
    // in force and the longer one to come. At seven the longest block is reached, so there is no
    // next step to warn about.
    EXPECT_EQ(queue_block_text(Lang::En, 0), std::nullopt);
    EXPECT_EQ(queue_block_text(Lang::En, 1), "Another abandon within 24 h blocks the queue for 5 min");
    EXPECT_EQ(queue_block_text(Lang::En, 2),
              "The queue is blocked for 5 min. Another abandon within 24 h blocks the queue for 30 min");
    EXPECT_EQ(queue_block_text(Lang::En, 7), "The queue is blocked for 30 min");
    EXPECT_EQ(coins_text(Lang::Pt, 10, 110), "+10 moedas (total 110)");
}

// The xp is the total after the match, so the total before is xp less match_xp and mission_xp.
// Season 2 is the one whose tracks the reward lines are read from.
protocol::OutcomeExtra pass(std::uint32_t match_xp, std::uint32_t mission_xp, std::uint32_t xp, std::uint8_t before,
                            std::uint8_t after) {
    protocol::OutcomeExtra p;
    p.season = 2;
    p.match_xp = match_xp;
    p.mission_xp = mission_xp;
    p.xp = xp;
    p.level_before = before;
    p.level = after;
    return p;
}

TEST(RankPanelPass, TextsAndFills) {
    // A level is 1000 XP wide: 2230 is 230 into level 2, and 2230 - 30 = 2200 puts the old fill at
    // 0.2. With no mission XP the sum has nothing to split, so there is no breakdown.
    PassTexts t = pass_texts(Lang::En, pass(30, 0, 2230, 2, 2));
    EXPECT_EQ(t.earned, "+30 XP");
    EXPECT_EQ(t.breakdown, std::nullopt);
    EXPECT_EQ(t.level, "Lv 2");
    EXPECT_FALSE(t.levelled);
    EXPECT_EQ(t.level_xp, "230/1000 XP");
    EXPECT_FLOAT_EQ(t.new_fill, 0.23f);
    EXPECT_FLOAT_EQ(t.old_fill, 0.2f);

    // 3100 - 280 = 2820 still belonged to level 2. The bar shows the new level, so its old part
    // starts from 0 instead of the 0.82 reached in the level before.
    t = pass_texts(Lang::En, pass(30, 250, 3100, 2, 3));
    EXPECT_EQ(t.earned, "+280 XP");
    EXPECT_EQ(t.breakdown, "(match 30 · missions 250)");
    EXPECT_EQ(t.level, "Lv 2 » 3");
    EXPECT_EQ(t.level_up, "Pass reached level 3!");
    EXPECT_FLOAT_EQ(t.new_fill, 0.1f);
    EXPECT_FLOAT_EQ(t.old_fill, 0.0f);

    // At the last level the bar is full both before and after, and the words take the place of the
    // count, although 50500 would leave 500 over.
    t = pass_texts(Lang::En, pass(30, 0, 50500, 50, 50));
    EXPECT_EQ(t.level_xp, "Max level");
    EXPECT_FLOAT_EQ(t.new_fill, 1.0f);
    EXPECT_FLOAT_EQ(t.old_fill, 1.0f);
    EXPECT_EQ(pass_texts(Lang::Pt, pass(0, 1500, 10000, 9, 10)).level, "Nv 9 » 10");
    // 10 - 30 would be -20, and with unsigned numbers it would wrap round to a huge total, so the
    // XP before is held at 0.
    EXPECT_EQ(pass_texts(Lang::En, pass(30, 0, 10, 0, 0)).old_fill, 0.0f) << "xp before never below 0";

    // Five missions of 250 XP make the 1250. The column names three and counts the other two.
    protocol::OutcomeExtra five = pass(30, 1250, 5000, 3, 4);
    for (int i = 0; i < 5; ++i)
        five.missions_done.push_back({protocol::MissionPeriod::Daily, protocol::mission_goal::Win{}});
    t = pass_texts(Lang::En, five);
    EXPECT_EQ(t.missions.size(), 3u);
    EXPECT_EQ(t.more_missions, "and 2 more");
    EXPECT_NE(t.missions[0].find("(+250 XP)"), std::string::npos) << t.missions[0];
}

TEST(RankPanelPass, RewardLinesFromSeasonTwosTracks) {
    protocol::OutcomeExtra p = pass(30, 0, 2000, 1, 2);
    // Replaces the rewards with the first n levels of the free track, so the calls below don't add
    // up.
    const auto reach = [&](std::size_t n) {
        p.rewards.clear();
        for (std::size_t i = 0; i < n; ++i) p.rewards.push_back({false, static_cast<std::uint8_t>(i)});
    };
    // Four is the most lines shown. With exactly four nothing is left over, and the fifth goes
    // into the count instead of a line.
    reach(4);
    EXPECT_EQ(pass_reward_lines(Lang::En, p).shown.size(), 4u);
    EXPECT_EQ(pass_reward_lines(Lang::En, p).more, 0u);
    reach(5);
    EXPECT_EQ(pass_reward_lines(Lang::En, p).shown.size(), 4u);
    EXPECT_EQ(pass_reward_lines(Lang::En, p).more, 1u);
    // Six pairs now, five of them on the track: four are shown and one is counted. The index is
    // checked before the count, or more would be 2.
    p.rewards.push_back({false, 200});
    EXPECT_EQ(pass_reward_lines(Lang::En, p).more, 1u) << "a pair past the track counts for nothing";
    // The same pairs give no lines under another season, because an index means a reward only
    // within its own season's track.
    p.season = 1;
    EXPECT_TRUE(pass_reward_lines(Lang::En, p).shown.empty());

    // Each line names what it gave.
    const auto& free = shop::PASS_FREE_TRACK;
    for (std::uint8_t i = 0; i < free.size(); ++i) {
        const auto lines = new_item_notice(Lang::En, {{false, i}});
        ASSERT_EQ(lines.size(), 1u);
        // A coin line is fixed by its amount, so the whole text is compared. An item line depends
        // on the item, so just the separator before its name is looked for. Other kinds are held
        // to the one line asserted above.
        if (free[i].kind == protocol::RewardKind::Coins) {
            EXPECT_EQ(lines[0].text, "+" + std::to_string(free[i].amount) + " coins");
        }
        if (free[i].kind == protocol::RewardKind::Item) {
            EXPECT_NE(lines[0].text.find(": "), std::string::npos);
        }
    }
}

// The badge shrinks from 1.5 to 1 in half a second, fast at first: halfway through, the extra is
// 0.5 × 0.5³ = 0.0625. Times before 0 and after the end are held at the two ends, so a late frame
// can't shrink it below its size.
TEST(RankPanelMotion, PopAndSparks) {
    EXPECT_FLOAT_EQ(pop_scale(0), 1.5f);
    EXPECT_FLOAT_EQ(pop_scale(0.25f), 1.0625f);
    EXPECT_FLOAT_EQ(pop_scale(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(pop_scale(3), 1.0f);
    EXPECT_FLOAT_EQ(pop_scale(-1), 1.5f);
    // The first spark lives 1.4 s and drifts 16 to the right and 6 up, from 26.5, 17.5 to 42.5,
    // 11.5. It is invisible at both ends and strongest, at 0.85, in the middle. After its time it
    // stays at the end place, so 9 s equals 1.4 s.
    const SparkPlace start = spark_place(0, 0), end = spark_place(1.4f, 0), later = spark_place(9, 0);
    EXPECT_FLOAT_EQ(start.left, 26.5f);
    EXPECT_FLOAT_EQ(start.top, 17.5f);
    EXPECT_FLOAT_EQ(start.alpha, 0);
    EXPECT_FLOAT_EQ(end.left, 42.5f);
    EXPECT_FLOAT_EQ(end.top, 11.5f);
    EXPECT_NEAR(end.alpha, 0, 1e-5);
    EXPECT_EQ(later, end);
    EXPECT_NEAR(spark_place(0.7f, 0).alpha, 0.85f, 1e-5);
}

// Builds the panel's content directly from an outcome, with no plugin or clock, so the wait is
// passed in as a flag. Changes to net show up after the next call of content().
struct RankContent : widget_test::WidgetWorld {
    net::Net net;
    engine::Entity root{};
    // Points root at the new build. The helpers below start from root, so content from an earlier
    // call in the same test isn't counted. Effects at 1 let the badge move, and 0 is the minimal
    // setting.
    void content(bool waited_out = false, std::uint8_t effects = 1) {
        root = build([&](engine::ChildSpawner& p) {
            build_rank_panel_content(p, net.rank_result, waited_out, Lang::En, assets, effects, 5.0f);
        });
    }
    // Visits root and everything below it, and counts the entities for which pred holds.
    std::size_t count_of(auto pred) const {
        std::size_t n = 0;
        walk(root, [&](engine::Entity e) { n += pred(e) ? 1 : 0; });
        return n;
    }
    void walk(engine::Entity e, const auto& visit) const {
        visit(e);
        for (const engine::Entity k : kids(e)) walk(k, visit);
    }
    // Compares whole texts, so "(+20)" isn't found inside a longer line.
    bool shows(const std::string& t) const {
        const auto list = texts(root);
        return std::find(list.begin(), list.end(), t) != list.end();
    }
};

// With no outcome the flag alone picks between the two texts, and the waiting panel has one child
// and nothing else.
TEST_F(RankContent, WaitingThenUnavailable) {
    content();
    EXPECT_EQ(texts(root), std::vector<std::string>{"calculating points…"});
    EXPECT_EQ(kids(root).size(), 1u);
    content(true);
    EXPECT_EQ(texts(root), std::vector<std::string>{"points unavailable"});
}

TEST_F(RankContent, AMoveUpPopsWithSparksUnlessEffectsAreMinimal) {
    net.rank_result = result(1290, 1310);
    net.rank_result->coins = 10;
    net.rank_result->balance = 110;
    content();
    for (const char* t : {"1290", "»", "1310", "(+20)", "Gold II · 10/100", "1st of 2", "+10 coins (total 110)",
                          "Moved up to Gold II!"})
        EXPECT_TRUE(shows(t)) << t;
    // A move up marks one badge and surrounds it with six sparks. With effects at 0 neither
    // component is spawned, so there is nothing to animate.
    EXPECT_EQ(count_of([&](engine::Entity e) { return world.get<PopBadge>(e) != nullptr; }), 1u);
    EXPECT_EQ(count_of([&](engine::Entity e) { return world.get<Spark>(e) != nullptr; }), 6u);
    content(false, 0);
    EXPECT_EQ(count_of([&](engine::Entity e) { return world.get<PopBadge>(e) != nullptr; }), 0u);
    EXPECT_EQ(count_of([&](engine::Entity e) { return world.get<Spark>(e) != nullptr; }), 0u);
    // The balance is still 110, so it is the missing coins and not the total that take the row
    // away.
    net.rank_result->coins = 0;
    content();
    EXPECT_FALSE(shows("+0 coins (total 110)")) << "no coins row for none";
}

// 905 to 900 loses points but stays in Silver I, so there is a difference and a held notice, and
// neither a move text nor a badge. The abandon notice stands beside the held one instead of
// replacing it.
TEST_F(RankContent, TheGateHeldTheDropAndAnAbandon) {
    net.rank_result = result(905, 900);
    net.rank_result->protection = sm::kGate;
    net.rank_result->abandoned = true;
    net.rank_result->abandons = 2;
    content();
    EXPECT_TRUE(shows("(-5)"));
    EXPECT_TRUE(shows("The Silver gate held your fall"));
    EXPECT_TRUE(shows("You abandoned the match: last place"));
    EXPECT_FALSE(shows("Dropped to Silver I"));
    EXPECT_EQ(count_of([&](engine::Entity e) { return world.get<PopBadge>(e) != nullptr; }), 0u);
}

// The panel in a bare app with the plugin: what it shows frame by frame.
struct PanelApp {
    // The resources go in before the plugin, so its systems find them from the first update. The
    // panel starts as a bare node with the RankPanel mark, and its children come from the refresh.
    engine::App app;
    engine::Entity panel{};
    PanelApp() {
        app.insert_resource(net::Net{});
        app.insert_resource(settings::Settings{});
        app.init_resource<assets::GameAssets>();
        app.init_resource<engine::Time>();
        app.insert_resource(session::Match{});
        app.add_plugin(plugin);
        panel = app.world().spawn(eui::Node{}, RankPanel{});
    }
    // Sets the clock to a moment counted from the start, not a step, and then runs one frame. Time
    // stands still between calls, so a test can stop just before and just after a limit.
    void at(float secs) {
        app.world().resource_mut<engine::Time>()->raw_elapsed =
            engine::Duration::millis(static_cast<std::int64_t>(secs * 1000));
        app.update();
    }
    // The panel's first text, and how often its content was built.
    std::string shown() {
        // Goes depth first with its own stack. Children are pushed last to first, so the first one
        // is taken next and the texts are met in reading order. A panel with no text gives an
        // empty string.
        std::vector<engine::Entity> stack{panel};
        while (!stack.empty()) {
            const engine::Entity e = stack.back();
            stack.pop_back();
            if (const auto* t = app.world().get<engine::text::Text>(e)) return t->value;
            if (const auto* c = app.world().get<engine::Children>(e))
                for (auto it = c->list.rbegin(); it != c->list.rend(); ++it) stack.push_back(*it);
        }
        return "";
    }
    // A rebuild spawns new children, so the same first child on two frames shows that the content
    // was kept. With no children it gives a default entity.
    engine::Entity first_child() {
        const auto* c = app.world().get<engine::Children>(panel);
        return c && !c->list.empty() ? c->list.front() : engine::Entity{};
    }
    net::Net& net() { return *app.world().resource_mut<net::Net>(); }
};

TEST(RankPanelRefresh, WaitsThenTakesTheOutcomeAndRebuildsOnlyOnChange) {
    PanelApp a;
    a.at(0);
    EXPECT_EQ(a.shown(), "calculating points…");
    a.at(9.9f);
    EXPECT_EQ(a.shown(), "calculating points…") << "within 10 s: still waiting";
    a.at(10.1f);
    EXPECT_EQ(a.shown(), "points unavailable");
    // An outcome that comes after the wait still replaces the unavailable text. The first text is
    // then the points before, 410.
    a.net().rank_result = result(410, 430);
    a.at(25);
    EXPECT_EQ(a.shown(), "410");
    const engine::Entity built = a.first_child();
    // Writing through the mutable resource looks like a change even with equal values, so the
    // refresh has to compare the outcome itself before it rebuilds.
    a.net().rank_result = result(410, 430);  // the same outcome again
    a.app.world().resource_mut<settings::Settings>()->lang = Lang::Pt;
    a.at(26);
    EXPECT_EQ(a.first_child(), built) << "no rebuild for the same outcome or a language change";
    // The wait is over at 27 s, so an empty outcome goes straight to unavailable and not back to
    // calculating. This rebuild is the first to pick up the language set above.
    a.net().rank_result.reset();
    a.at(27);
    EXPECT_EQ(a.shown(), "pontos indisponíveis") << "cleared after the wait, in the language now set";
}

TEST(RankPanelRefresh, AnOutcomeWithinTheWaitNeverShowsUnavailable) {
    PanelApp a;
    a.at(0);
    a.net().rank_result = result(1290, 1310);
    a.at(3);
    EXPECT_EQ(a.shown(), "1290");
    // The other side of the test above: at 4 s the 10 s are not over, so the panel goes back to
    // calculating.
    a.net().rank_result.reset();
    a.at(4);
    EXPECT_EQ(a.shown(), "calculating points…") << "cleared within the wait";
    a.net().rank_result = result(1290, 1310);
    a.at(4.1f);
    // The pop runs on the real clock from the build.
    a.at(4.35f);
    // The content was built at 4.1 s, so at 4.35 s the pop is 0.25 s old and the scale 1.0625. The
    // tolerance leaves room for the clock's whole milliseconds.
    bool popped = false;
    a.app.world().query<const PopBadge, eui::UiTransform>().each(
        [&](const PopBadge&, const engine::Mut<eui::UiTransform>& t) { popped = std::abs(t.get().scale[0] - 1.0625f) < 1e-4f; });
    EXPECT_TRUE(popped);
}

}  // namespace
}  // namespace kestrova::client::rank_panel

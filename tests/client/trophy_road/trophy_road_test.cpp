// The trophy road: the road shown before the service's comes, claims one at
// a time, the rail's fills, the page's arrows and the road's scroll.

#include <gtest/gtest.h>

#include "client/comp/account_world.hpp"
#include "client/comp/rewards.hpp"
#include "client/trophy_road/panel.hpp"
#include "client/trophy_road/trophy_road.hpp"

namespace kestrova::client::trophy_road {
namespace {

using comp::testing::AccountWorld;
using menu::NavMove;
using menu::NavOutcome;

// Checks the trophy road's rules without laying out a page: which road is shown and lit, which
// claims are sent, how the rail fills, and where arrows and scrolling lead. account builds the
// little that the built-in road reads, and AccountWorld keeps the requests in its sent list
// instead of a service answering them. As no answer comes, a claim stays pending until the test
// clears the flag.
protocol::Account account(std::int32_t peak, std::int32_t mode_peak = 0) {
    protocol::Account a;
    a.all_time_peak = peak;
    protocol::ModeRating m;
    m.peak_points = mode_peak;
    a.modes = {m};
    return a;
}

std::size_t reached(const protocol::TrophyRoadView& v) {
    return static_cast<std::size_t>(std::ranges::count_if(v.milestones, [](const auto& m) { return m.reached; }));
}

TEST(TrophyRoad, TheBuiltInRoadIsLitByWhatTheProgramKnows) {
    AccountWorld w;
    const auto& settings = w.world().resource<settings::Settings>();
    auto v = comp::current_trophy_road(&w.ui(), settings);
    EXPECT_EQ(v.milestones.size(), 11u);
    EXPECT_EQ(reached(v), 0u) << "no account";
    EXPECT_EQ(v.season_id, 1);
    // The higher of the two peaks counts: 620 reaches 100, 200, 300, 450 and 600, while 500 alone
    // would stop at four.
    w.ui().account = account(500, 620);
    v = comp::current_trophy_road(&w.ui(), settings);
    EXPECT_EQ(reached(v), 5u) << "100 … 600";
    EXPECT_EQ(v.all_time_peak, 620);
    w.ui().account = account(2400);
    EXPECT_EQ(reached(comp::current_trophy_road(&w.ui(), settings)), 11u) << "the seasonal ones too";
    protocol::TrophyRoadView served;
    // Twelve empty milestones cannot be mistaken for the built-in eleven, and the account's 2400
    // must not light them.
    served.milestones.resize(12);
    w.ui().road = served;
    EXPECT_EQ(comp::current_trophy_road(&w.ui(), settings), served) << "the service's road as it came";
    EXPECT_EQ(comp::claimable_count(comp::current_trophy_road(nullptr, settings), false), 0u);
}

TEST(TrophyRoad, OneClaimAtATimeAndOnlyOfAReachedMilestone) {
    AccountWorld w;
    w.ui().account = account(450);
    EXPECT_FALSE(claim_trophy_road(w.world(), 4)) << "600 is not reached";
    EXPECT_FALSE(claim_trophy_road(w.world(), 11)) << "past the built-in road";
    // Index 3 stands at 450, the peak itself: reaching a milestone means at or above it.
    EXPECT_TRUE(claim_trophy_road(w.world(), 3));
    // Index 2 is reached too, so only the pending claim can refuse it.
    EXPECT_FALSE(claim_trophy_road(w.world(), 2)) << "one claim on its way";
    ASSERT_EQ(w.count(api::ClaimTrophyRoad::kind), 1u);
    EXPECT_EQ(std::get<api::ClaimTrophyRoad>(w.sent.back()),
              (api::ClaimTrophyRoad{450, protocol::MilestoneScope::Permanent}));
    EXPECT_EQ(w.ui().claiming_trophies, 450);

    // Stands in for the answer that would end the claim.
    w.ui().trophy_claiming = false;
    protocol::TrophyRoadView road;
    road.milestones.resize(12);
    road.milestones[11] = {3000, protocol::MilestoneScope::Seasonal, true, false, {}, {}, 0, {}};
    w.ui().road = road;
    EXPECT_TRUE(claim_trophy_road(w.world(), 11)) << "a road of twelve has a twelfth";
    EXPECT_EQ(std::get<api::ClaimTrophyRoad>(w.sent.back()).scope, protocol::MilestoneScope::Seasonal);

    AccountWorld out(false);
    out.ui().account = account(450);
    // True here means the press was taken, not that a request went out; the count below stays 0.
    // An unreached milestone is refused even signed out.
    EXPECT_TRUE(claim_trophy_road(out.world(), 0)) << "signed out, a reached milestone leads to signing in";
    EXPECT_EQ(out.count(api::ClaimTrophyRoad::kind), 0u);
    EXPECT_FALSE(claim_trophy_road(out.world(), 5));
}

TEST(TrophyRoad, TheRailLightsFromEachMidpoint) {
    protocol::TrophyRoadView v;
    for (const auto& m : DEFAULT_ROAD) v.milestones.push_back(protocol::milestone_view(m, 800, 800));
    v.all_time_peak = v.season_peak = 800;
    // A milestone's upper half runs from the midpoint with the one before up to its own trophies:
    // (600 + 800) / 2 = 700. For index 6 it starts at 850, so a peak of 800 leaves it dark.
    EXPECT_FLOAT_EQ(rail_fill(v, 5).upper, 1) << "800 from the midpoint 700";
    EXPECT_FLOAT_EQ(rail_fill(v, 5).lower, 0) << "towards 900";
    EXPECT_FLOAT_EQ(rail_fill(v, 6).upper, 0);
    EXPECT_FLOAT_EQ(rail_fill(v, 10).lower, 0) << "the last has no lower half";
    v.all_time_peak = 750;
    // (750 - 700) / (800 - 700) = 0.5. season_peak is still 800, so this permanent milestone goes
    // by the all-time peak.
    EXPECT_FLOAT_EQ(rail_fill(v, 5).upper, 0.5f);
    v.milestones[6].trophies = 800;  // equal trophies
    // With both neighbours at 800 the half has no length to divide by, so it is either dark or
    // full, turning full at 800.
    EXPECT_FLOAT_EQ(rail_fill(v, 6).upper, 0) << "below";
    v.all_time_peak = 800;
    EXPECT_FLOAT_EQ(rail_fill(v, 6).upper, 1) << "at or above";
}

TEST(TrophyRoad, ArrowsAndTheRoadsScroll) {
    std::vector<menu::MenuEntry> page;
    // Entries 0 to 10 are the milestones and 11 is the crates, which the indexes below rely on.
    for (std::uint64_t i = 0; i < 11; ++i) page.push_back(menu::numbered(menu::EntryKind::Milestone, i));
    page.push_back(menu::entry(menu::EntryKind::Crates));
    const auto rule = [&](std::size_t at, NavMove move, float width) {
        menu::NavContext c;
        c.page = menu::MenuPage::TrophyRoad;
        c.entries = &page;
        c.selected = at;
        c.width = width;
        c.height = 270;
        return trophy_road_rule(c, move);
    };
    const auto sel = [](std::size_t i) { return NavOutcome{NavOutcome::Kind::Select, i, 0}; };
    EXPECT_EQ(rule(3, NavMove::Right, 480), sel(4));
    // A default NavOutcome selects nothing, so the selection stays where it is.
    EXPECT_EQ(rule(0, NavMove::Left, 480), NavOutcome{}) << "no wrapping";
    EXPECT_EQ(rule(3, NavMove::Up, 480), sel(11)) << "up to the crates";
    EXPECT_EQ(rule(11, NavMove::Down, 480), sel(0));
    EXPECT_EQ(rule(3, NavMove::Down, 480), NavOutcome{});
    // The same height with a width of 300 gives the narrow layout, where up and down join the
    // crates to milestone 0.
    EXPECT_EQ(rule(11, NavMove::Down, 300), sel(0)) << "narrow: the crates lead the list";
    EXPECT_EQ(rule(0, NavMove::Up, 300), sel(11));
    EXPECT_EQ(rule(3, NavMove::Left, 300), NavOutcome{});

    EXPECT_EQ(scroll_to_selected(480, 270, false, page, 1, 0), 0) << "in view";
    EXPECT_EQ(scroll_to_selected(480, 270, false, page, 0, 300), 0) << "milestone 0 back to the start";
    EXPECT_EQ(scroll_to_selected(480, 270, false, page, 11, 300), 300) << "the crates leave it";
    // The offset comes to 302: five steps of 62 and 4 make 314, less 12.
    EXPECT_EQ(scroll_to_selected(300, 120, false, page, 5, 0), 5 * 62 + 4 - 12) << "a 60 px view aligns the top";
}

}  // namespace
}  // namespace kestrova::client::trophy_road

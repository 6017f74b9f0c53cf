// The trophy road: the milestones lit by the player's peaks, and claims
// granted once with their coins, race, crate and item.

#include <gtest/gtest.h>

#include "client/api/records_account.hpp"
#include "client/api/records_progress.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;

struct Road {
    // The fixture must stay declared above the account: members are initialised in this order, and
    // the account is made through the fixture's service.
    ServiceFixture f;
    DevAccount ana = *f.service->add_dev_account("Ana");

    protocol::TrophyRoadView road() const {
        const Answer a = f.call("GET", "/api/trophy-road", {}, ana.token);
        EXPECT_EQ(a.status, 200) << a.body;
        auto v = api::trophy_road_body_from_json(a.body);
        EXPECT_TRUE(v) << a.body;
        // An unreadable answer has already failed the check above; the empty view merely lets the
        // function return.
        return v ? *v : protocol::TrophyRoadView{};
    }
    // The raw answer is returned so that tests can look at refusals; claimed() below is for claims
    // that must be answered with 200, repeated ones included.
    Answer claim(int trophies, const char* scope = "permanent") const {
        // The scope goes into the body as it is, which lets a test send one that does not exist.
        return f.call("POST", "/api/trophy-road/claim",
                      R"({"trophies":)" + std::to_string(trophies) + R"(,"scope":")" + scope + R"("})", ana.token);
    }
    protocol::ClaimTrophyResult claimed(int trophies, const char* scope = "permanent") const {
        const Answer a = claim(trophies, scope);
        EXPECT_EQ(a.status, 200) << a.body;
        auto v = api::claim_trophy_body_from_json(a.body);
        EXPECT_TRUE(v) << a.body;
        return v ? *v : protocol::ClaimTrophyResult{};
    }
    std::uint32_t coins() const {
        auto v = api::account_from_json(f.call("GET", "/api/me", {}, ana.token).body);
        return v ? v->coins : 0;
    }
};

TEST(TrophyRoad, ItsMilestonesAreLitByThePeakOfTheirScope) {
    Road r;
    auto v = r.road();
    ASSERT_EQ(v.milestones.size(), 11u);
    EXPECT_EQ(std::ranges::count_if(v.milestones, [](const auto& m) { return m.reached; }), 0);
    // The second result lowers the standing to 500, but milestones follow the peak, so both peaks
    // stay at 620 and the milestone at 600 remains lit.
    r.f.service->record_ranked_result(r.ana.id, "classic", 620, true);
    r.f.service->record_ranked_result(r.ana.id, "classic", 500, false);
    v = r.road();
    EXPECT_EQ(v.all_time_peak, 620);
    EXPECT_EQ(v.season_peak, 620);
    EXPECT_EQ(std::ranges::count_if(v.milestones, [](const auto& m) { return m.reached; }), 5) << "100 to 600";
    EXPECT_EQ(v.milestones[9].scope, protocol::MilestoneScope::Seasonal);
    EXPECT_EQ(v.milestones[1].crate_tier, protocol::CrateTier::Wood);
    EXPECT_EQ(v.milestones[3].item_key, "emote_trilha_boom");
}

TEST(TrophyRoad, AClaimGrantsOnceAndOnlyWhenReached) {
    Road r;
    // Four refusals to tell apart: a milestone not yet reached, a number that is no milestone, a
    // real number under the wrong scope, and a scope that is not known at all.
    EXPECT_EQ(error_of(r.claim(100).body), "milestone_not_reached");
    EXPECT_EQ(error_of(r.claim(150).body), "not_found");
    EXPECT_EQ(error_of(r.claim(100, "seasonal").body), "not_found") << "the scope is part of the milestone";
    EXPECT_EQ(error_of(r.claim(100, "forever").body), "bad_request");
    // One result on one board is enough: the 900 lights the permanent milestones at 100, 200 and
    // 450 claimed below.
    r.f.service->record_ranked_result(r.ana.id, "paint", 900, true);
    // The balance is read before the first claim so that the later checks count what was gained,
    // whatever the account started with.
    const std::uint32_t before = r.coins();

    const auto race = r.claimed(100);
    EXPECT_EQ(race.unlocked_race, protocol::Race::Goblin);
    EXPECT_FALSE(race.already_claimed);
    EXPECT_TRUE(race.road.milestones[0].claimed);

    const auto crate = r.claimed(200);
    ASSERT_TRUE(crate.crate_created);
    EXPECT_EQ(crate.crate_created->tier, protocol::CrateTier::Wood);
    EXPECT_EQ(crate.crate_created->source, "trilha");
    // The sum covers both claims so far: 100 coins after the milestones at 100 and 200, and
    // another 100 after the one at 450.
    EXPECT_EQ(crate.coins, before + 100) << "the balance after the claim";
    EXPECT_EQ(crate.road.pending_crates, 1u);

    const auto item = r.claimed(450);
    EXPECT_EQ(item.item_granted, "emote_trilha_boom");
    EXPECT_EQ(item.coins, before + 200);

    // Claiming again is not an error: the answer is still 200, with the flag set, the balance
    // unchanged and no item named.
    const auto again = r.claimed(450);
    EXPECT_TRUE(again.already_claimed);
    EXPECT_EQ(again.coins, before + 200) << "nothing granted twice";
    EXPECT_FALSE(again.item_granted);
}

TEST(TrophyRoad, AnItemAlreadyOwnedPaysCoinsAndSeasonalMilestonesComeBackEachSeason) {
    Road r;
    // The frame is given before the claim, with no coins, so that the milestone at 800 finds its
    // item already owned.
    r.f.service->grant(r.ana.id, 0, 0, {"moldura_trilha"}, {});
    r.f.service->record_ranked_result(r.ana.id, "gold", 2400, true);
    const auto frame = r.claimed(800);
    // The item is replaced by 400 coins and must not be named as granted as well. The balance is
    // checked as a whole, 600, with those 400 in it.
    EXPECT_EQ(frame.duplicate_coins, 400u);
    EXPECT_FALSE(frame.item_granted);
    EXPECT_EQ(frame.coins, 200u + 400u);
    EXPECT_FALSE(r.claimed(2400, "seasonal").already_claimed);
    // Within the same season the second claim of a seasonal milestone is answered as already made,
    // just as for a permanent one.
    EXPECT_TRUE(r.claimed(2400, "seasonal").already_claimed);
}

}  // namespace
}  // namespace kestrova::webservice::testing

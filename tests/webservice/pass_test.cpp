// The season pass: the view the game reads (level, paid track, today's
// match XP, the day's and the week's missions), the paid track bought once
// with what was reached delivered, and the XP ranked matches, missions and
// the development grant add.

#include <gtest/gtest.h>

#include <algorithm>

#include "client/api/records_progress.hpp"
#include "client/api/reply.hpp"
#include "protocol/pass.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;

protocol::PassView pass_of(const Answer& a) {
    EXPECT_EQ(a.status, 200) << a.body;
    auto v = api::pass_body_from_json(a.body);
    EXPECT_TRUE(v) << a.body;
    return v ? *v : protocol::PassView{};
}

struct Pass : ServiceFixture {
    DevAccount ana = *service->add_dev_account("Ana");
    protocol::PassView get() { return pass_of(call("GET", "/api/pass", {}, ana.token)); }
    Answer buy(const std::optional<std::string>& key = std::nullopt) {
        return call("POST", "/api/pass/buy", "{}", ana.token, key);
    }
    std::vector<std::string> owned() {
        const auto v = api::shop_view_from_json(call("GET", "/api/shop", {}, ana.token).body);
        return v ? v->owned : std::vector<std::string>{};
    }
};

TEST(PassView, ANewPassWithTheDaysAndTheWeeksMissions) {
    Pass f;
    EXPECT_EQ(error_of(f.call("GET", "/api/pass").body), "unauthorized");
    const auto v = f.get();
    EXPECT_EQ(v.season, 2);
    EXPECT_EQ(v.xp, 0u);
    EXPECT_EQ(v.level, 0);
    EXPECT_FALSE(v.premium);
    EXPECT_EQ(v.day_xp, 0u);
    EXPECT_EQ(v.coins, 500u);
    ASSERT_EQ(v.missions.size(), 6u);
    // kStart is 15 January 2027 at 02:20 in Brasília, in ISO week 2.
    const auto day = protocol::daily_missions("d:2027-01-15");
    const auto week = protocol::daily_missions("w:2027-W02");
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& m = v.missions[i];
        EXPECT_EQ(m.period, i < 3 ? protocol::MissionPeriod::Daily : protocol::MissionPeriod::Weekly);
        EXPECT_EQ(m.slot, i % 3);
        const std::uint8_t kind = (i < 3 ? day : week)[i % 3];
        // The README's goals, day and week: a mode, then play, win, top 3
        // and kills.
        constexpr int kGoals[5][2] = {{2, 6}, {3, 15}, {1, 5}, {2, 8}, {10, 50}};
        EXPECT_EQ(m.goal, kGoals[kind < 5 ? 0 : kind - 5][i >= 3 ? 1 : 0]) << int(kind);
        EXPECT_FALSE(m.done);
    }
    f.service->set_pass_season(std::nullopt);
    EXPECT_EQ(error_of(f.call("GET", "/api/pass", {}, f.ana.token).body), "pass_unavailable");
    EXPECT_EQ(error_of(f.buy().body), "pass_unavailable");
}

TEST(PassBuy, FiveHundredDiamondsOnceWithWhatWasReachedDelivered) {
    Pass f;
    f.service->grant(f.ana.id, 100, 499, {}, {}, 12340);
    EXPECT_EQ(f.get().level, 12);
    EXPECT_EQ(error_of(f.buy().body), "not_enough_diamonds");
    EXPECT_FALSE(f.get().premium);

    f.service->grant(f.ana.id, 100, 500);
    const auto bought = pass_of(f.buy("k1"));
    EXPECT_TRUE(bought.premium);
    // The paid track up to level 12: 750 coins, 50 diamonds, two items.
    EXPECT_EQ(bought.coins, 850u);
    EXPECT_EQ(bought.diamonds, 50);
    const auto items = f.owned();
    EXPECT_NE(std::ranges::find(items, "escafandro"), items.end());
    EXPECT_NE(std::ranges::find(items, "moldura_kelmita"), items.end());
    EXPECT_EQ(std::ranges::find(items, "dinamite_realeza"), items.end());
    // The same key gets the same answer; a second purchase charges nothing.
    EXPECT_EQ(pass_of(f.buy("k1")).diamonds, 50);
    EXPECT_EQ(pass_of(f.buy()).diamonds, 50);
}

TEST(PassXp, RankedMatchesWithinTheDaysCapLevelsAndMissions) {
    Pass f;
    // Level 2 by the grant; the match's 150 XP reach level 3 and its 150
    // coins.
    f.service->grant(f.ana.id, 0, 0, {}, {}, 2950);
    f.service->record_ranked_result(f.ana.id, "paint", 30, true, 1, 2);
    auto v = f.get();
    EXPECT_EQ(v.day_xp, 150u);
    EXPECT_EQ(v.level, 3);
    EXPECT_EQ(v.coins, 150u);
    // The match moved every mission that counts it; finished missions pay
    // their XP outside the cap.
    std::uint32_t mission_xp = 0;
    for (const auto& m : v.missions) {
        EXPECT_LE(m.progress, 2);
        if (m.done) mission_xp += m.period == protocol::MissionPeriod::Weekly ? 1500 : 250;
    }
    EXPECT_EQ(v.xp, 2950u + 150u + mission_xp);
    for (int i = 0; i < 12; ++i) f.service->record_ranked_result(f.ana.id, "classic", 10, false);
    v = f.get();
    EXPECT_EQ(v.day_xp, 1000u);
    // A new day in Brasília starts the cap again.
    f.service->advance(24 * 3600);
    EXPECT_EQ(f.get().day_xp, 0u);
    f.service->record_ranked_result(f.ana.id, "classic", 10, false);
    EXPECT_EQ(f.get().day_xp, 100u);
}

TEST(PassXp, TheGrantsProgressFinishesMissionsAndTheTopLevelIsFifty) {
    Pass f;
    f.service->grant(f.ana.id, 0, 0, {}, {}, 0, 60);
    const auto v = f.get();
    EXPECT_TRUE(std::ranges::all_of(v.missions, [](const auto& m) { return m.done && m.progress >= m.goal; }));
    EXPECT_EQ(v.xp, 3u * 250u + 3u * 1500u);
    f.service->grant(f.ana.id, 0, 0, {}, {}, 90000);
    EXPECT_EQ(f.get().level, 50);
}

}  // namespace
}  // namespace kestrova::webservice::testing

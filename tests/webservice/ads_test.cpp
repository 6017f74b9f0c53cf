// Rewarded ads: the offer a day, and a watched ad paid once per ticket.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/api/records_shop.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;
namespace api = client::api;

// A bad answer fails the test through EXPECT but still returns a default view, since ASSERT cannot
// be used in a function that returns a value.
protocol::AdsView ads_of(const Answer& a) {
    EXPECT_EQ(a.status, 200) << a.body;
    auto v = api::ads_body_from_json(a.body);
    EXPECT_TRUE(v) << a.body;
    return v ? *v : protocol::AdsView{};
}

protocol::AdReward reward_of(const Answer& a) {
    EXPECT_EQ(a.status, 200) << a.body;
    auto v = api::ad_reward_body_from_json(a.body);
    EXPECT_TRUE(v) << a.body;
    return v ? *v : protocol::AdReward{};
}

// Builds a well-formed ticket of 32 characters that differs only in the last: ticket(3) is 31
// zeros and a 3. n must stay within 0 to 9 to give a digit.
std::string ticket(int n) {
    std::string t(32, '0');
    t[31] = static_cast<char>('0' + n);
    return t;
}

// Returns the raw answer, so the same call serves paid views, through reward_of, and refused ones.
Answer watch(const ServiceFixture& f, const std::string& token, const std::string& view) {
    return f.call("POST", "/api/ads/reward", json{{"view", view}}.dump(), token);
}

TEST(Ads, ThreeViewsADayEachPaidOncePerTicket) {
    ServiceFixture f;
    EXPECT_EQ(error_of(f.call("GET", "/api/ads").body), "unauthorized");
    const DevAccount ana = *f.service->add_dev_account("Ana");
    EXPECT_EQ(ads_of(f.call("GET", "/api/ads", {}, ana.token)), (protocol::AdsView{true, 3, 50}));

    const auto first = reward_of(watch(f, ana.token, ticket(1)));
    // 50 coins for this view and 550 in all, so a new account starts with 500; two views are left
    // of three.
    EXPECT_EQ(first, (protocol::AdReward{50, 550, {true, 2, 50}}));
    // The same ticket again: the same answer, nothing more paid.
    EXPECT_EQ(reward_of(watch(f, ana.token, ticket(1))), first);
    EXPECT_EQ(ads_of(f.call("GET", "/api/ads", {}, ana.token)).left, 2);

    EXPECT_EQ(reward_of(watch(f, ana.token, ticket(2))).coins, 600u);
    EXPECT_EQ(reward_of(watch(f, ana.token, ticket(3))), (protocol::AdReward{50, 650, {true, 0, 50}}));
    // A fresh ticket, so it is the day's limit that refuses it and not a repeat.
    const Answer fourth = watch(f, ana.token, ticket(4));
    EXPECT_EQ(fourth.status, 429);
    EXPECT_EQ(error_of(fourth.body), "rate_limited");
    EXPECT_GT(json::parse(fourth.body).value("retry_after", 0), 0);
    EXPECT_EQ(ads_of(f.call("GET", "/api/ads", {}, ana.token)).left, 0);
    // An old ticket still answers what it got.
    EXPECT_EQ(reward_of(watch(f, ana.token, ticket(1))), first);
}

TEST(Ads, TheDayEndsAtMidnightInBrasilia) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    // kStart is 08:00 UTC, 05:00 in Brasília: that day ends 19 hours on.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(watch(f, ana.token, ticket(n)).status, 200);
    const Answer refused = watch(f, ana.token, ticket(4));
    // From 05:00 to midnight is 19 hours, or 68,400 seconds.
    EXPECT_EQ(json::parse(refused.body).value("retry_after", 0), 19 * 3600);
    // One second short of midnight the views are still used up; the next second brings all three
    // back.
    f.service->advance(19 * 3600 - 1);
    EXPECT_EQ(ads_of(f.call("GET", "/api/ads", {}, ana.token)).left, 0);
    f.service->advance(1);
    EXPECT_EQ(ads_of(f.call("GET", "/api/ads", {}, ana.token)).left, 3);
    // This ticket was refused the day before and is paid now: a refusal does not use it up.
    EXPECT_EQ(watch(f, ana.token, ticket(4)).status, 200);
}

TEST(Ads, RefusedTicketsAndAdsSwitchedOff) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    // In turn: empty, too short, the right length with a letter that is not accepted, and one
    // character too long.
    for (const std::string& bad : {std::string(), std::string("abc"), std::string(32, 'G'), std::string(33, '0')})
        EXPECT_EQ(error_of(watch(f, ana.token, bad).body), "bad_request") << bad;
    EXPECT_EQ(error_of(f.call("POST", "/api/ads/reward", json{{"view", 7}}.dump(), ana.token).body), "bad_request");

    f.service->set_ads_enabled(false);
    // Switched off, the offer still tells the views left and the coins, and only its first field
    // changes.
    EXPECT_EQ(ads_of(f.call("GET", "/api/ads", {}, ana.token)), (protocol::AdsView{false, 3, 50}));
    const Answer off = watch(f, ana.token, ticket(1));
    EXPECT_EQ(off.status, 503);
    EXPECT_EQ(error_of(off.body), "unavailable");
    // The refused view was not counted against the day.
    EXPECT_EQ(ads_of(f.call("GET", "/api/ads", {}, ana.token)).left, 3);
}

}  // namespace
}  // namespace kestrova::webservice::testing
